#pragma once

namespace by::gl {

// GLSL bodies shared by OpenGL 3.3 core and OpenGL ES 3.0 (GlProgram adds the version line).
// kPackedVertex goes in front of the surface and shadow vertex stages: it reads the packed
// vertex forms (PackedPosition, VertexUV).
extern const char* const kPackedVertex;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The surface fragment shader's Visibility(), appended to kSurfaceFragment: without shadows,
// and with one lookup into the shadow map (hard or soft by the map's filtering).
extern const char* const kSurfaceVisibility[2];
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

// Vertex attribute slots of every mesh and of the overlay quads. Meshes of the block grid may
// come packed instead of as position and normal (GpuMeshCache): four shorts, the position in
// half cells and the normal's face, and in the atlas form the texture coordinate's atlas cell
// too (see PackedVertices.h and the vertex stages' PackedPosition, VertexNormal, VertexUV).
enum Attribute { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3, kPacked = 4 };

}  // namespace by::gl
