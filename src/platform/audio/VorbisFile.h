#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioStream.h"
#include "platform/audio/PcmData.h"

namespace by {

// An Ogg Vorbis file opened for reading in pieces; null (and a reason in error) when the file
// cannot be read or is not one or two channels of Vorbis.
std::unique_ptr<AudioStream> OpenVorbisFile(const std::string& path, std::string& error);

// The whole file decoded at once.
std::optional<PcmData> DecodeVorbisFile(const std::string& path, std::string& error);

}  // namespace by
