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

}  // namespace
}  // namespace by::gl
