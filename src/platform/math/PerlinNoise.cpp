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

const float* Gradient(int32_t ix, int32_t iy) {
    return kGradients[HashLattice(ix, iy) >> 28];
}

float Dot(const float* g, float dx, float dy) {
    return g[0] * dx + g[1] * dy;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// What one coordinate gives a sample: its lattice cell, the offsets from the cell's two
// sides, and the fade between them.
struct Axis {
    int32_t cell;
    float d, dLess1, fade;
};

Axis AxisOf(float p) {
    const float f = std::floor(p);
    const float d = p - f;
    return {static_cast<int32_t>(f), d, d - 1.0f, Fade(d)};
}

// The four corners' gradients of a lattice cell.
struct CellGradients {
    const float *g00, *g10, *g01, *g11;
};

CellGradients GradientsOf(int32_t ix, int32_t iy) {
    return {Gradient(ix, iy), Gradient(ix + 1, iy), Gradient(ix, iy + 1), Gradient(ix + 1, iy + 1)};
}

float Blend(const CellGradients& g, const Axis& x, const Axis& y) {
    const float bottom = Lerp(Dot(g.g00, x.d, y.d), Dot(g.g10, x.dLess1, y.d), x.fade);
    const float top = Lerp(Dot(g.g01, x.d, y.dLess1), Dot(g.g11, x.dLess1, y.dLess1), x.fade);
    const float n = Lerp(bottom, top, y.fade);
    // Unit gradients keep n within +-sqrt(1/2); scale that span onto 0 to 1.
    const float out = 0.5f + n * 0.70710678f;
    return out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    const Axis ax = AxisOf(x), ay = AxisOf(y);
    return Blend(GradientsOf(ax.cell, ay.cell), ax, ay);
}

void PerlinNoise::SampleGrid(const float* xs, int nx, const float* ys, int ny, float* out) {
    constexpr int kRow = 64;  // columns whose axes are worked out at once
    Axis columns[kRow];
    for (int i0 = 0; i0 < nx; i0 += kRow) {
        const int n = nx - i0 < kRow ? nx - i0 : kRow;
        for (int i = 0; i < n; ++i) columns[i] = AxisOf(xs[i0 + i]);
        for (int j = 0; j < ny; ++j) {
            const Axis ay = AxisOf(ys[j]);
            float* row = out + static_cast<long>(j) * nx + i0;
            int32_t cell = columns[0].cell;
            CellGradients g = GradientsOf(cell, ay.cell);
            for (int i = 0; i < n; ++i) {
                if (columns[i].cell != cell) {
                    cell = columns[i].cell;
                    g = GradientsOf(cell, ay.cell);
                }
                row[i] = Blend(g, columns[i], ay);
            }
        }
    }
}

}  // namespace by
