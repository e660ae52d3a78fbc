#include "platform/math/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace by {

namespace {

// Sixteen unit gradients, evenly spread around the circle.
constexpr float kGradients[16][2] = {
    {1.0f, 0.0f},
    {0.92387953f, 0.38268343f},
    {0.70710678f, 0.70710678f},
    {0.38268343f, 0.92387953f},
    {0.0f, 1.0f},
    {-0.38268343f, 0.92387953f},
    {-0.70710678f, 0.70710678f},
    {-0.92387953f, 0.38268343f},
    {-1.0f, 0.0f},
    {-0.92387953f, -0.38268343f},
    {-0.70710678f, -0.70710678f},
    {-0.38268343f, -0.92387953f},
    {0.0f, -1.0f},
    {0.38268343f, -0.92387953f},
    {0.70710678f, -0.70710678f},
    {0.92387953f, -0.38268343f},
};

// Full-avalanche mix of the two lattice coordinates (a murmur-style finaliser).
uint32_t HashLattice(int32_t ix, int32_t iy) {
    uint32_t h = static_cast<uint32_t>(ix) * 0x8da6b343u ^ static_cast<uint32_t>(iy) * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Corner(int32_t ix, int32_t iy, float dx, float dy) {
    const float* g = kGradients[HashLattice(ix, iy) >> 28];
    return g[0] * dx + g[1] * dy;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    float fx = std::floor(x);
    float fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx);
    int32_t iy = static_cast<int32_t>(fy);
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    float bottom = Lerp(Corner(ix, iy, dx, dy), Corner(ix + 1, iy, dx - 1.0f, dy), u);
    float top =
        Lerp(Corner(ix, iy + 1, dx, dy - 1.0f), Corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
    float n = Lerp(bottom, top, v);
    // Unit gradients keep n within +-sqrt(1/2); scale that span onto 0 to 1.
    float out = 0.5f + n * 0.70710678f;
    return out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
}

}  // namespace by
