#include "platform/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace by {
namespace {

TEST(PerlinNoiseTest, EqualInputsGiveEqualOutputsAndLatticePointsSitAtTheMiddle) {
    EXPECT_EQ(PerlinNoise::Sample(12.37f, -4.5f), PerlinNoise::Sample(12.37f, -4.5f));
    for (int i = -3; i <= 3; ++i) EXPECT_FLOAT_EQ(PerlinNoise::Sample(i * 7.0f, i * -3.0f), 0.5f);
}

TEST(PerlinNoiseTest, StaysWithinZeroToOneAndUsesMostOfThatRange) {
    float lo = 1.0f, hi = 0.0f;
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            float v = PerlinNoise::Sample(x * 0.173f + 1000.0f, y * 0.191f - 500.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
            sum += v;
            ++n;
        }
    }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    EXPECT_NEAR(sum / n, 0.5, 0.05);
}

TEST(PerlinNoiseTest, IsSmoothBetweenNeighbouringSamples) {
    for (int i = 0; i < 1000; ++i) {
        float x = i * 0.731f, y = i * 0.377f;
        EXPECT_NEAR(PerlinNoise::Sample(x, y), PerlinNoise::Sample(x + 0.01f, y), 0.03f);
        EXPECT_NEAR(PerlinNoise::Sample(x, y), PerlinNoise::Sample(x, y + 0.01f), 0.03f);
    }
}

// Seeds up to 99,999 are added to the coordinates: a table-based noise would repeat every
// 256 units and give many seeds the same world.
TEST(PerlinNoiseTest, DoesNotRepeatAcrossTheSeedRange) {
    for (float period : {256.0f, 512.0f, 1024.0f, 4096.0f}) {
        double diff = 0.0;
        for (int i = 0; i < 400; ++i) {
            float x = 3.3f + i * 0.61f, y = 7.9f + i * 0.23f;
            diff += std::fabs(PerlinNoise::Sample(x, y) - PerlinNoise::Sample(x + period, y));
            diff += std::fabs(PerlinNoise::Sample(x, y) - PerlinNoise::Sample(x, y + period));
        }
        EXPECT_GT(diff / 800.0, 0.05) << "period " << period;
    }
}

}  // namespace
}  // namespace by
