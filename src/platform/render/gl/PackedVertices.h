#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace by::gl {

// How a mesh's vertices go to video memory (the vertex stages' uPacked).
enum class VertexForm {
    Floats = 0,  // position, normal, texture coordinate (and colour) as floats
    Packed = 1,  // PackedVertex
    Atlas = 2,   // AtlasVertex
};

// A vertex of the block grid: x, y and z in half cells; w the face of the normal in its low
// three bits, and bit 3 for a point a tenth of a cell below the next whole cell (a water
// surface); the texture coordinate as it is.
struct PackedVertex {
    int16_t x, y, z, w;
    float u, v;
};
static_assert(sizeof(PackedVertex) == 16);

// The same with the texture coordinate as a corner of an atlas cell (AtlasLow, AtlasHigh): w
// also holds the corner's end along u in bit 4 and along v in bit 5 (1 the high end), the
// cell's column in bits 6 to 10 and its row in bits 11 to 15. The cell size is the mesh's own.
struct AtlasVertex {
    int16_t x, y, z, w;
};
static_assert(sizeof(AtlasVertex) == 8);

// Atlases up to this many cells a side fit the atlas form.
constexpr int kAtlasCells = 32;

struct PackedMesh {
    VertexForm form = VertexForm::Floats;
    float cellSize = 0.0f;  // of the atlas form's cells, in texture coordinates
    std::vector<PackedVertex> packed;
    std::vector<AtlasVertex> atlas;
};

// The smallest form that gives back every vertex exactly as the floats would draw it, the
// vertices in it into out when given. A mesh without normals gets its faces from its
// triangles, as Mesh::RecalculateNormals would work them out.
VertexForm PackVertices(const Mesh& mesh, PackedMesh* out);

// Floats a vertex of the float form takes: position, normal, texture coordinate, and a colour
// only for meshes that have colours.
constexpr int kFloatsPerVertex = 3 + 3 + 2;
constexpr int kFloatsPerColoredVertex = kFloatsPerVertex + 4;

// The bytes a vertex takes in a form (floats: with or without colours).
size_t VertexBytes(VertexForm form, bool colored);

// Whether the triangles are the block mesher's quads: for each four vertices n to n + 3 the
// triangles (n, n + 2, n + 1) and (n, n + 3, n + 2), in order, and nothing else.
bool FollowsQuadPattern(const Mesh& mesh);

}  // namespace by::gl
