#include "platform/render/gl/PackedVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/AtlasCell.h"
#include "platform/render/gl/GpuMeshCache.h"

namespace by::gl {
namespace {

// The corners of atlas cell (column, row) in the mesher's order: lower left, lower right,
// upper right, upper left.
std::vector<Vector2> CellCorners(int cells, int column, int row) {
    const float a = 1.0f / static_cast<float>(cells);
    const float u0 = AtlasLow(a, column), u1 = AtlasHigh(a, column);
    const float v0 = AtlasLow(a, row), v1 = AtlasHigh(a, row);
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// A quad facing -z in the mesher's corner order and triangles.
Mesh FrontQuad(std::vector<Vector2> uv, bool normals) {
    Mesh m;
    m.SetVertices({{2, 3, 5}, {3, 3, 5}, {3, 4, 5}, {2, 4, 5}});
    m.SetUV(std::move(uv));
    m.SetTriangles({0, 2, 1, 0, 3, 2});
    if (normals) m.SetNormals(std::vector<Vector3>(4, Vector3{0, 0, -1}));
    return m;
}

// The atlas vertex's texture coordinate worked out as the vertex stage works it out.
Vector2 DecodeAtlas(const AtlasVertex& v, float cellSize) {
    const int w = v.w;
    const float su = cellSize * static_cast<float>((w >> 6) & 31);
    const float sv = cellSize * static_cast<float>((w >> 11) & 31);
    const float lowU = su + kAtlasInset, highU = cellSize + su - kAtlasInset;
    const float lowV = sv + kAtlasInset, highV = cellSize + sv - kAtlasInset;
    return {(w & 16) ? highU : lowU, (w & 32) ? highV : lowV};
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Texture coordinates that are the mesher's atlas cell corners go in the 8-byte form and come
// back as exactly the same floats, whatever the atlas's size up to 32 cells a side; anything
// else stays in the 16-byte form with its floats.
TEST(PackedVerticesTest, AtlasCornersPackInEightBytesAndDecodeToTheSameFloats) {
    struct Case {
        const char* name;
        int cells, column, row;
        VertexForm form;
    };
    const Case cases[] = {
        {"the game's atlas, first cell", 16, 0, 0, VertexForm::Atlas},
        {"the game's atlas, last cell", 16, 15, 15, VertexForm::Atlas},
        {"the game's atlas, a middle cell", 16, 3, 11, VertexForm::Atlas},
        {"an atlas of two cells", 2, 1, 0, VertexForm::Atlas},
        {"an atlas of twelve cells", 12, 7, 11, VertexForm::Atlas},
        {"the largest atlas, its last cell", 32, 31, 31, VertexForm::Atlas},
        {"a cell past 32", 64, 40, 2, VertexForm::Packed},
    };
    for (const Case& c : cases) {
        for (bool normals : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (normals ? "" : ", no normals"));
            const std::vector<Vector2> uv = CellCorners(c.cells, c.column, c.row);
            Mesh m = FrontQuad(uv, normals);
            PackedMesh out;
            ASSERT_EQ(PackVertices(m, &out), c.form);
            EXPECT_EQ(GpuMeshCache::BytesFor(m), 4 * VertexBytes(c.form, false));
            if (c.form != VertexForm::Atlas) {
                ASSERT_EQ(out.packed.size(), 4u);
                for (size_t i = 0; i < 4; ++i) {
                    EXPECT_EQ(out.packed[i].w, 0);  // the face -z, nothing else in w
                    EXPECT_TRUE(SameBits(out.packed[i].u, uv[i].x));
                    EXPECT_TRUE(SameBits(out.packed[i].v, uv[i].y));
                }
                continue;
            }
            EXPECT_TRUE(SameBits(out.cellSize, 1.0f / static_cast<float>(c.cells)));
            ASSERT_EQ(out.atlas.size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(out.atlas[i].w & 15, 0);
                EXPECT_EQ((out.atlas[i].w >> 6) & 31, c.column);
                EXPECT_EQ((out.atlas[i].w >> 11) & 31, c.row);
                const Vector2 back = DecodeAtlas(out.atlas[i], out.cellSize);
                EXPECT_TRUE(SameBits(back.x, uv[i].x) && SameBits(back.y, uv[i].y)) << i;
            }
        }
    }
}

// One coordinate a hair off its corner, or corners of cells of another size than the rest,
// keep the whole mesh in the 16-byte form: nothing in the atlas form is drawn off by a hair.
TEST(PackedVerticesTest, CoordinatesOffTheCornersKeepTheFloats) {
    std::vector<Vector2> nudged = CellCorners(16, 3, 4);
    nudged[2].x = std::nextafter(nudged[2].x, 1.0f);
    std::vector<Vector2> mixed = CellCorners(16, 3, 4);
    mixed[3] = CellCorners(8, 1, 2)[3];
    const std::vector<Vector2> free = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.4f}, {0.1f, 0.4f}};
    const std::vector<Vector2> flat(4, Vector2{0.25f, 0.25f});
    for (const auto& uv : {nudged, mixed, free, flat}) {
        Mesh m = FrontQuad(uv, true);
        PackedMesh out;
        EXPECT_EQ(PackVertices(m, &out), VertexForm::Packed);
        ASSERT_EQ(out.packed.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(out.packed[i].w & ~15, 0);
            EXPECT_TRUE(SameBits(out.packed[i].u, uv[i].x) && SameBits(out.packed[i].v, uv[i].y));
        }
    }
}

// The face of each grid quad's normal from its corners, for meshes that leave their normals
// out: the same face Mesh::RecalculateNormals gives, and where it gives no axis (a slope, or
// a corner shared by faces) the mesh goes as floats. Normals that are given win.
TEST(PackedVerticesTest, MeshesWithoutNormalsTakeTheFacesOfTheirTriangles) {
    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        std::vector<uint32_t> triangles;
        bool packs;
    };
    const std::vector<uint32_t> quad = {0, 2, 1, 0, 3, 2};
    const Case cases[] = {
        {"facing -z", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, quad, true},
        {"facing +z", {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}, quad, true},
        {"a top", {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}, quad, true},
        {"a bottom", {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}, quad, true},
        {"facing +x", {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}, quad, true},
        {"facing -x", {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}}, quad, true},
        {"a water top", {{0, 0.9f, 0}, {1, 0.9f, 0}, {1, 0.9f, 1}, {0, 0.9f, 1}}, quad, true},
        {"half a cell across",
         {{0.5f, 0, 0}, {0.5f, 0, 1}, {0.5f, 1, 1}, {0.5f, 1, 0}},
         quad,
         true},
        {"with a triangle of no area",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {0, 2, 1, 0, 3, 2, 0, 0, 1},
         true},
        {"a slope", {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}, quad, false},
        {"a corner shared by two faces",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 1}, {0, 1, 1}},
         {0, 2, 1, 0, 3, 2, 3, 4, 2, 3, 5, 4},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        m.SetVertices(c.vertices);
        m.SetUV(std::vector<Vector2>(c.vertices.size(), Vector2{0.3f, 0.3f}));
        m.SetTriangles(c.triangles);
        PackedMesh out;
        const VertexForm form = PackVertices(m, &out);
        ASSERT_EQ(form != VertexForm::Floats, c.packs);
        if (!c.packs) continue;
        Mesh worked = m;
        worked.RecalculateNormals();
        const Vector3 faces[6] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0},
                                  {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            const Vector3 n = worked.normals()[i];
            const Vector3 f = faces[out.packed[i].w & 7];
            EXPECT_TRUE(n.x == f.x && n.y == f.y && n.z == f.z) << i;
        }
    }
    // Given normals are used as they are, even against the triangles.
    Mesh m = FrontQuad(CellCorners(16, 0, 0), false);
    m.SetNormals(std::vector<Vector3>(4, Vector3{0, 1, 0}));
    PackedMesh out;
    ASSERT_EQ(PackVertices(m, &out), VertexForm::Atlas);
    for (const AtlasVertex& v : out.atlas) EXPECT_EQ(v.w & 7, 2);
    m.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0.6f, 0.8f}, {0, 0, -1}});
    EXPECT_EQ(PackVertices(m, nullptr), VertexForm::Floats);
    m.SetNormals({{0, 0, -1}});  // not one a vertex
    EXPECT_EQ(PackVertices(m, nullptr), VertexForm::Floats);
}

// Only triangles in the mesher's quad order, one pair for every four vertices and nothing
// else, may draw with the shared indices.
TEST(PackedVerticesTest, OnlyTheMeshersQuadOrderSharesTheIndices) {
    struct Case {
        const char* name;
        int vertices;
        std::vector<uint32_t> triangles;
        bool follows;
    };
    const Case cases[] = {
        {"two quads", 8, {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}, true},
        {"the second quad wound the other way", 8, {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7}, false},
        {"the quads swapped", 8, {4, 6, 5, 4, 7, 6, 0, 2, 1, 0, 3, 2}, false},
        {"a quad short", 8, {0, 2, 1, 0, 3, 2}, false},
        {"a vertex left over", 5, {0, 2, 1, 0, 3, 2}, false},
        {"nothing", 0, {}, false},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.SetVertices(std::vector<Vector3>(static_cast<size_t>(c.vertices)));
        m.SetTriangles(c.triangles);
        EXPECT_EQ(FollowsQuadPattern(m), c.follows) << c.name;
    }
}

}  // namespace
}  // namespace by::gl
