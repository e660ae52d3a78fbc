#pragma once
#include <string>

#include "platform/audio/PcmData.h"

namespace by {

// Encodes sound as an Ogg Vorbis file at a variable bit rate of this quality (-0.1 small to
// 1.0 best). The serial number is fixed, so the same sound always gives the same bytes.
bool WriteOggVorbis(const std::string& path, const PcmData& pcm, float quality, std::string& error);

}  // namespace by
