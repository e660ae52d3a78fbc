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

}  // namespace
}  // namespace by::gl
