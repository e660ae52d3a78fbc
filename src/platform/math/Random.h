#pragma once
#include <cstdint>
#include <random>

#include "platform/app/RunState.h"

namespace by {

// The game's one uniform random source. Tests seed it with InitState for repeatable runs.
class Random {
  public:
    static void InitState(uint32_t seed) { Engine().seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(Engine());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_real_distribution<float> d(minInclusive,
                                                std::nextafter(maxInclusive, INFINITY));
        float v = d(Engine());
        return v > maxInclusive ? maxInclusive : v;
    }
    static float value() { return Range(0.0f, 1.0f); }

  private:
    static std::mt19937& Engine() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }
    // A fresh run draws from a fresh seed.
    static inline const RunStateReset runStateReset{"Random",
                                                    [] { Engine().seed(std::random_device{}()); }};
};

}  // namespace by
