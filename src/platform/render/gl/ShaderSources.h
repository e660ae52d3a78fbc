#pragma once

namespace by::gl {

// GLSL bodies shared by OpenGL 3.3 core and OpenGL ES 3.0 (GlProgram adds the version line).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The surface fragment shader's Visibility(), appended to kSurfaceFragment: no shadows, hard
// shadows, soft shadows.
extern const char* const kSurfaceVisibility[3];
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

// Vertex attribute slots of every mesh and of the overlay quads. Meshes of the block grid may
// come packed instead of as position and normal (GpuMeshCache): four shorts, the position in
// half cells and the normal's face (see the vertex stages' VertexPosition and VertexNormal).
enum Attribute { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3, kPacked = 4 };

}  // namespace by::gl
