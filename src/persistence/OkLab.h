#pragma once
#include <cmath>
#include <cstdint>

namespace by {

// A colour in the OKLab space, where equal distances look about equally different: matching a
// model's colours to blocks by plain RGB distance would, for instance, take dark blues for
// black and light greens for yellow.
struct OkLab {
    float L = 0, a = 0, b = 0;
};

inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// From linear-light sRGB components (0 to 1).
inline OkLab OkLabFromLinear(float r, float g, float b) {
    float l = 0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b;
    float m = 0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b;
    float s = 0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b;
    l = std::cbrt(l), m = std::cbrt(m), s = std::cbrt(s);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

inline OkLab OkLabFromSrgb8(uint8_t r, uint8_t g, uint8_t b) {
    return OkLabFromLinear(SrgbToLinear(r / 255.0f), SrgbToLinear(g / 255.0f),
                           SrgbToLinear(b / 255.0f));
}

// The perceived difference of two colours (1 is black against white).
inline float DeltaE(const OkLab& p, const OkLab& q) {
    float dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

}  // namespace by
