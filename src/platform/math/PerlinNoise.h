#pragma once

namespace by {

// Two-dimensional gradient (Perlin) noise. Smooth, equal for equal inputs, about 0 to 1 with
// 0.5 on every whole-number lattice point. Lattice gradients come from a hash of the lattice
// coordinates rather than a 256-entry table, so the pattern does not repeat every 256 units:
// worlds whose seeds are added to the coordinates stay distinct across the whole seed range.
class PerlinNoise {
  public:
    static float Sample(float x, float y);
    // Sample(xs[i], ys[j]) for every pair, into out[j * nx + i]: the same floats, with the work
    // that depends on one coordinate alone done once a row or column, and each lattice
    // gradient looked up once for a run of samples that share it.
    static void SampleGrid(const float* xs, int nx, const float* ys, int ny, float* out);
};

}  // namespace by
