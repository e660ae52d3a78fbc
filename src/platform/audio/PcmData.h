#pragma once
#include <cstdint>
#include <vector>

namespace by {

// Decoded sound: interleaved signed 16-bit samples, one or two channels.
struct PcmData {
    int channels = 0;
    int frequency = 0;  // frames a second
    std::vector<int16_t> samples;

    long frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
    float length() const {
        return frequency > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency) : 0.0f;
    }
};

}  // namespace by
