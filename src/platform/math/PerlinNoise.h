#pragma once

namespace by {

// Two-dimensional gradient (Perlin) noise. Smooth, equal for equal inputs, about 0 to 1 with
// 0.5 on every whole-number lattice point. Lattice gradients come from a hash of the lattice
// coordinates rather than a 256-entry table, so the pattern does not repeat every 256 units:
// worlds whose seeds are added to the coordinates stay distinct across the whole seed range.
class PerlinNoise {
  public:
    static float Sample(float x, float y);
};

}  // namespace by
