#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/AudioStream.h"
#include "platform/audio/PcmData.h"

namespace by {

// A sound to play: decoded in memory (effects), or streamed from its file while it plays
// (music), so a long piece never sits in memory whole.
class AudioClip {
  public:
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);
    // A whole Ogg Vorbis or WAV file, told apart by its first bytes. Null (logged) when it
    // cannot be read, is not a regular file or is larger than kMaxFileBytes.
    static constexpr size_t kMaxFileBytes = 64 << 20;
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& relative);
    // An Ogg Vorbis file left on disk and decoded in pieces as it plays.
    static std::shared_ptr<AudioClip> StreamFile(const std::string& path);
    static std::shared_ptr<AudioClip> StreamAsset(const std::string& relative);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    long frames() const { return frames_; }  // samples of one channel
    float length() const {
        return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f;
    }
    bool streamed() const { return !path_.empty(); }
    // The decoded samples; empty for a streamed clip.
    const PcmData& pcm() const { return pcm_; }

    // A reader from the start of the sound, for either kind of clip; null when a streamed
    // file cannot be opened any more.
    std::unique_ptr<AudioStream> OpenStream() const;

  private:
    AudioClip() = default;

    std::string name_;
    std::string path_;  // of a streamed clip
    int channels_ = 0;
    int frequency_ = 0;
    long frames_ = 0;
    PcmData pcm_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace by
