/*
 * Pins down the conventions of the math types: rotation order and direction, the range of angles
 * read back, how a matrix is composed, rounding, and the bounds of random ranges. Angles are in
 * degrees, forward is +z, right is +x, and a positive yaw turns forward to right. Rotated results
 * are compared with a tolerance, as they are not exact in floats.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace by {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(-90, 90, 0);
    // Pitch -90 about x leaves (1,0,0); yaw 90 about y then turns +x to -z.
    ExpectNear(q * Vector3(1, 0, 0), {0, 0, -1});
    // (0.5,0.5,1) pitched up -90 -> (0.5,1,-0.5), then yawed 90 -> (-0.5,1,-0.5).
    ExpectNear(q * Vector3(0.5f, 0.5f, 1), {-0.5f, 1, -0.5f});
    // Roll first: z 90 turns +x to +y, then x 90 turns +y to +z.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3(1, 0, 0), {0, 0, 1});
}

TEST(QuaternionTest, YawNinetyTurnsForwardToRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

struct EulerCase {
    Vector3 in;
    Vector3 expected;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, AnglesLieInZeroTo360) {
    // The quaternion keeps the rotation, not the numbers given, so -90 reads back as 270 and 360
    // as 0.
    Vector3 e = Quaternion::Euler(GetParam().in).eulerAngles();
    ExpectNear(e, GetParam().expected, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EulerReadBack,
    ::testing::Values(EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{30, 45, 10}, {30, 45, 10}},
                      EulerCase{{-30, 0, 0}, {330, 0, 0}}, EulerCase{{0, 0, -45}, {0, 0, 315}},
                      EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{10, 200, 20}, {10, 200, 20}}));

TEST(QuaternionTest, LookRotationSlerpAndSignedAngle) {
    Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 0));
    ExpectNear(q * Vector3::forward(), {1, 0, 0});
    ExpectNear(q.eulerAngles(), {0, 90, 0}, 1e-2f);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectNear(half.eulerAngles(), {0, 45, 0}, 1e-2f);
    // The sign depends on the axis: about up, turning to the right is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-3);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90,
                1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 30)), 30, 1e-2);
}

TEST(MatrixTest, TrsAndInverse) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scaled to (0,0,2), turned to (2,0,0), then moved by (1,2,3).
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
}

TEST(MathfTest, RoundingAndClamping) {
    // Halves go to the even neighbour, so 2.5 and 3.5 round in different directions.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(-0.6f), -1);
    // Floor goes towards minus infinity, where a cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(-25.0f / 25.0f), -1);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    // The factor is clamped to 1, so the result stops at the end value.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    // The shorter way round, across 360.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
}

TEST(RandomTest, RangesHonourTheirBounds) {
    Random::InitState(1234);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is left out for integers but allowed for floats.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // With equal bounds the lower one is returned, although the upper is normally excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace by
