#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/PcmData.h"

namespace by {

// Reads a RIFF WAVE file's bytes: PCM of 8 or 16 bits, or 32-bit float, in one or two
// channels, converted to 16-bit samples. Anything else gives nothing and a reason in error.
std::optional<PcmData> ReadWav(std::string_view bytes, std::string& error);

}  // namespace by
