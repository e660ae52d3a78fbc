#include "platform/render/gl/GpuMeshCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace by::gl {
namespace {

// What a mesh takes in video memory: 32 bytes a vertex (position, normal, texture coordinate),
// 48 with colours; 2 bytes an index up to 65,536 vertices, 4 beyond; triangles that name a
// missing vertex are not sent.
TEST(GpuMeshCacheTest, BytesFollowTheLayoutTheMeshIsSentIn) {
    struct Case {
        const char* name;
        int vertices;
        bool colors;
        std::vector<uint32_t> triangles;
        size_t bytes;
    };
    const Case cases[] = {
        {"a quad", 4, false, {0, 2, 1, 0, 3, 2}, 4 * 32 + 6 * 2},
        {"a coloured quad", 4, true, {0, 2, 1, 0, 3, 2}, 4 * 48 + 6 * 2},
        {"a triangle past the vertices", 4, false, {0, 2, 1, 0, 3, 9}, 4 * 32 + 3 * 2},
        {"the most for short indices", 65536, false, {0, 65535, 1}, 65536 * 32 + 3 * 2},
        {"one vertex more", 65537, false, {0, 65536, 1}, 65537 * 32 + 3 * 4},
        {"nothing", 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.SetVertices(std::vector<Vector3>(static_cast<size_t>(c.vertices)));
        if (c.colors) m.SetColors(std::vector<Color>(static_cast<size_t>(c.vertices)));
        m.SetTriangles(c.triangles);
        EXPECT_EQ(GpuMeshCache::BytesFor(m), c.bytes) << c.name;
    }
}

// Meshes of the block grid go packed: every point on half cells, or a cell and nine tenths up
// (a water surface, added as the mesher adds it), every normal along an axis, no colours.
// Anything else goes as floats, so that it is drawn exactly as it is. Texture coordinates off
// the atlas's cell corners keep the packed vertex at 16 bytes, and a quad of the mesher's
// triangles draws with the shared indices, which it does not count.
TEST(GpuMeshCacheTest, OnlyMeshesOfTheBlockGridGoPacked) {
    struct Case {
        const char* name;
        Vector3 point;
        Vector3 normal;
        bool colors;
        bool packs;
    };
    const float water = 12.0f + 0.9f;
    const Case cases[] = {
        {"a cube's corner", {3, 12, -7}, {0, 1, 0}, false, true},
        {"a plant's middle", {3.5f, 12, 7.5f}, {-1, 0, 0}, false, true},
        {"a water surface", {3, water, 7}, {0, -1, 0}, false, true},
        {"far out on the grid", {16000, 0, -16000}, {0, 0, 1}, false, true},
        {"past the packed range", {17000, 0, 0}, {0, 0, 1}, false, false},
        {"a shaped block's point", {3.3f, 12, 7}, {0, 1, 0}, false, false},
        {"near a water surface", {3, 12.95f, 7}, {0, 1, 0}, false, false},
        {"a slanted normal", {3, 12, 7}, {0, 0.6f, 0.8f}, false, false},
        {"vertex colours", {3, 12, 7}, {0, 1, 0}, true, false},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, c.point});
        m.SetNormals({c.normal, c.normal, c.normal, c.normal});
        m.SetUV({{0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.4f}, {0.1f, 0.4f}});
        if (c.colors) m.SetColors(std::vector<Color>(4, Color::white()));
        m.SetTriangles({0, 2, 1, 0, 3, 2});
        EXPECT_EQ(GpuMeshCache::Packs(m), c.packs) << c.name;
        const size_t bytes = c.packs ? 4 * 16 : 4 * (c.colors ? 48 : 32) + 6 * 2;
        EXPECT_EQ(GpuMeshCache::BytesFor(m), bytes) << c.name;
    }
}

// Packed meshes of the mesher's quads take no index bytes of their own, while the same mesh
// with its triangles in another order, as floats, or with more vertices than 16-bit indices
// reach keeps its own indices; the shared buffer holds 6 short indices a quad.
TEST(GpuMeshCacheTest, OnlyPackedQuadMeshesDrawWithTheSharedIndices) {
    struct Case {
        const char* name;
        int quads;
        bool reorder, colors;
        int shared;
        size_t bytes;
    };
    const Case cases[] = {
        {"a packed quad mesh", 3, false, false, 3, 3 * 4 * 16},
        {"its triangles in another order", 3, true, false, 0, 3 * 4 * 16 + 3 * 6 * 2},
        {"as floats", 3, false, true, 0, 3 * 4 * 48 + 3 * 6 * 2},
        {"the most quads for short indices", 16384, false, false, 16384, 16384 * 4 * 16},
        {"a quad more", 16385, false, false, 0, 16385 * (4 * 16 + 6 * 4)},
    };
    for (const Case& c : cases) {
        std::vector<Vector3> v;
        std::vector<uint32_t> t;
        for (int q = 0; q < c.quads; ++q) {
            const float x = static_cast<float>(q % 100), z = static_cast<float>(q / 100);
            v.insert(v.end(), {{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x, 1, z}});
            const auto n = static_cast<uint32_t>(q * 4);
            if (c.reorder)
                t.insert(t.end(), {n, n + 3, n + 2, n, n + 2, n + 1});
            else
                t.insert(t.end(), {n, n + 2, n + 1, n, n + 3, n + 2});
        }
        Mesh m;
        m.SetVertices(v);
        m.SetUV(std::vector<Vector2>(v.size(), Vector2{0.3f, 0.7f}));
        m.SetTriangles(t);
        if (c.colors) m.SetColors(std::vector<Color>(v.size(), Color::white()));
        EXPECT_EQ(GpuMeshCache::SharedQuads(m), c.shared) << c.name;
        EXPECT_EQ(GpuMeshCache::BytesFor(m), c.bytes) << c.name;
    }
    EXPECT_EQ(GpuMeshCache::SharedIndexBytes(2776), 2776u * 6 * 2);
}

}  // namespace
}  // namespace by::gl
