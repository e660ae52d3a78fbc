#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/ShadowFrame.h"

namespace by {
namespace {

// A unit-cube face with its corners v0..v3 and the triangles (0, 2, 1), (0, 3, 2) that the
// chunk mesher uses.
struct FaceCase {
    const char* name;
    Vector3 v[4];
    Vector3 outward;
};

class FaceNormalTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceNormalTest, PointsOutOfTheCubeAndIsFlat) {
    const FaceCase& f = GetParam();
    Mesh m;
    m.SetVertices({f.v[0], f.v[1], f.v[2], f.v[3]});
    m.SetTriangles({0, 2, 1, 0, 3, 2});
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 4u);
    for (const Vector3& n : m.normals()) EXPECT_EQ(n, f.outward);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FaceNormalTest,
    ::testing::Values(FaceCase{"MinusZ", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, -1}},
                      FaceCase{"PlusZ", {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}, {0, 0, 1}},
                      FaceCase{"Top", {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}, {0, 1, 0}},
                      FaceCase{"Bottom", {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}, {0, -1, 0}},
                      FaceCase{"PlusX", {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}, {1, 0, 0}},
                      FaceCase{"MinusX", {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}}, {-1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBoundsTest, BoundsHoldEveryVertexAndEachChangeIsANewVersion) {
    Mesh m("chunk 0 0");
    uint64_t v0 = m.version();
    m.SetVertices({{0, 0, 0}, {25, 3, 1}, {-2, 100, 25}});
    uint64_t v1 = m.version();
    m.RecalculateBounds();
    EXPECT_GT(v1, v0);
    EXPECT_GT(m.version(), v1);
    EXPECT_EQ(m.bounds().min(), Vector3(-2, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(25, 100, 25));
    Mesh other;
    other.SetVertices({{1, 1, 1}});
    // Versions come from one clock: a replacement never looks like the mesh it replaced.
    EXPECT_NE(other.version(), m.version());
}

Vector3 Clip(const ShadowFrame& f, Vector3 p) {
    return f.worldToClip.MultiplyPoint(p);
}

TEST(ShadowFrameTest, CoversTheSquareAroundTheFocusAlongTheLight) {
    Vector3 down_slanted = Vector3(0.3f, -1.0f, 0.2f).normalized();
    ShadowFrame f = FitShadowFrame({100, 20, -40}, down_slanted, 40.0f, 100.0f, 2048);
    EXPECT_FLOAT_EQ(f.texelSize, 80.0f / 2048);
    EXPECT_FLOAT_EQ(f.depthRange, 200.0f);
    // The focus sits in the middle (to within the texel the box snaps to).
    Vector3 c = Clip(f, {100, 20, -40});
    EXPECT_NEAR(c.x, 0.0f, 2.0f / 2048);
    EXPECT_NEAR(c.y, 0.0f, 2.0f / 2048);
    EXPECT_NEAR(c.z, 0.0f, 1e-4f);
    // Moving along the light changes depth only; nearer the sun is less deep.
    Vector3 towardSun = Clip(f, Vector3(100, 20, -40) - down_slanted * 50.0f);
    EXPECT_NEAR(towardSun.x, c.x, 1e-4f);
    EXPECT_NEAR(towardSun.y, c.y, 1e-4f);
    EXPECT_NEAR(towardSun.z, -0.5f, 1e-4f);
}

TEST(ShadowFrameTest, SmallCameraMovesKeepTheBoxOnTheSameTexels) {
    Vector3 sun = Vector3(0, -1, 0.5f).normalized();
    ShadowFrame a = FitShadowFrame({10.0f, 5, 10}, sun, 40.0f, 100.0f, 2048);
    ShadowFrame b = FitShadowFrame({10.01f, 5, 10}, sun, 40.0f, 100.0f, 2048);
    ShadowFrame c = FitShadowFrame({10.5f, 5, 10}, sun, 40.0f, 100.0f, 2048);
    // A fixed world point keeps its place in the map, or moves by whole texels.
    Vector3 p{3, 0, 7};
    float texel = 2.0f / 2048;
    float moveB = (Clip(b, p).x - Clip(a, p).x) / texel;
    float moveC = (Clip(c, p).x - Clip(a, p).x) / texel;
    EXPECT_NEAR(moveB, std::round(moveB), 1e-2f);
    EXPECT_NEAR(moveC, std::round(moveC), 1e-2f);
    EXPECT_LE(std::fabs(moveB), 1.0f);
    EXPECT_NEAR(std::fabs(moveC), 0.5f / (80.0f / 2048), 1.01f);
}

TEST(ShadowFrameTest, SteppedBoxStaysPutWithinAStepAndJumpsAWholeStep) {
    Vector3 sun = Vector3(0.3f, -1, 0.5f).normalized();
    const int step = ShadowStepTexels(40.0f, 2048, 4.0f);
    EXPECT_EQ(step, 103) << "the first whole number of texels reaching 4 world units";
    EXPECT_EQ(ShadowStepTexels(40.0f, 2048, 0.0f), 1) << "never less than a texel";
    ShadowFrame a = FitShadowFrame({10, 5, 10}, sun, 40.0f, 100.0f, 2048, step);
    float stepWorld = step * a.texelSize;
    // Walking a little in any direction, along the light too, keeps the very same box.
    for (Vector3 move : {Vector3(0.5f, 0, 0), Vector3(0, 0, -0.5f), Vector3(0, 0.5f, 0)}) {
        ShadowFrame b = FitShadowFrame(Vector3(10, 5, 10) + move, sun, 40.0f, 100.0f, 2048, step);
        bool same = true;
        for (int i = 0; i < 16; ++i) same = same && a.worldToClip.m[i] == b.worldToClip.m[i];
        EXPECT_TRUE(same) << move.x << "," << move.y << "," << move.z;
    }
    // Far enough, the centre moves by whole steps, so texels still line up.
    ShadowFrame far = FitShadowFrame({30, 5, 10}, sun, 40.0f, 100.0f, 2048, step);
    for (float d :
         {far.centre.x - a.centre.x, far.centre.y - a.centre.y, far.centre.z - a.centre.z}) {
        EXPECT_NEAR(d / stepWorld, std::round(d / stepWorld), 1e-3f);
    }
    EXPECT_NE(far.centre, a.centre);
    // The focus stays inside the box, at most a step from its middle.
    Vector3 c = Clip(far, {30, 5, 10});
    EXPECT_LE(std::fabs(c.x), stepWorld / 40.0f + 1e-4f);
    EXPECT_LE(std::fabs(c.y), stepWorld / 40.0f + 1e-4f);
}

TEST(ShadowFrameTest, StraightDownLightStillHasAFrame) {
    ShadowFrame f = FitShadowFrame({0, 0, 0}, {0, -1, 0}, 10.0f, 50.0f, 1024);
    Vector3 c = Clip(f, {5, 0, 5});
    EXPECT_NEAR(std::fabs(c.x), 0.5f, 2.0f / 1024);
    EXPECT_NEAR(std::fabs(c.y), 0.5f, 2.0f / 1024);
}

}  // namespace
}  // namespace by
