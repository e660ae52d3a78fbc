#include "platform/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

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

// The grid gives exactly the floats of one sample at a time (the terrain must not change by a
// bit): grids that cross lattice cells, lie on negative and far coordinates, are wider than the
// sampler's row and run backwards, where consecutive samples do not share a lattice cell.
TEST(PerlinNoiseTest, AGridGivesExactlyTheSingleSamples) {
    struct Grid {
        const char* what;
        float x0, dx;
        int nx;
        float y0, dy;
        int ny;
    };
    const Grid grids[] = {
        {"a chunk at the shipped scale", 4242.0f / 40.0f, 1.0f / 40.0f, 25, 4217.0f / 40.0f,
         1.0f / 40.0f, 25},
        {"negative and across cells", -3.7f, 0.29f, 30, -12.2f, 0.41f, 20},
        {"wider than a row", 1.3f, 0.11f, 150, 0.5f, 0.37f, 3},
        {"far from the origin", 99990.0f / 7.0f, 1.0f / 7.0f, 40, -99990.0f / 9.0f, 0.5f, 9},
        {"backwards", 50.0f, -0.77f, 33, 8.0f, -1.3f, 11},
        {"one sample", 0.25f, 0.0f, 1, 0.75f, 0.0f, 1},
        {"on lattice points", -5.0f, 1.0f, 11, -5.0f, 1.0f, 11},
    };
    for (const Grid& g : grids) {
        std::vector<float> xs, ys;
        for (int i = 0; i < g.nx; ++i) xs.push_back(g.x0 + g.dx * static_cast<float>(i));
        for (int j = 0; j < g.ny; ++j) ys.push_back(g.y0 + g.dy * static_cast<float>(j));
        std::vector<float> out(xs.size() * ys.size(), -1.0f);
        PerlinNoise::SampleGrid(xs.data(), g.nx, ys.data(), g.ny, out.data());
        for (int j = 0; j < g.ny; ++j)
            for (int i = 0; i < g.nx; ++i) {
                const float one = PerlinNoise::Sample(xs[i], ys[j]);
                const float inGrid = out[static_cast<size_t>(j) * g.nx + i];
                ASSERT_EQ(std::memcmp(&one, &inGrid, sizeof one), 0)
                    << g.what << " at " << i << ", " << j << ": " << one << " vs " << inGrid;
            }
    }
}

}  // namespace
}  // namespace by
