#pragma once
#include <AL/al.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace by {

struct OpenAlDevice;

// One OpenAL source. A decoded clip plays from its cached buffer; a streamed clip is decoded
// a piece at a time into a short queue of buffers that Update refills.
class OpenAlVoice : public AudioVoice {
  public:
    OpenAlVoice(std::shared_ptr<OpenAlDevice> device, ALuint source);
    ~OpenAlVoice() override;

    void Start(const AudioClipPtr& clip, float offsetSeconds, const VoiceParams& p) override;
    void Stop() override;
    void SetPaused(bool paused) override;
    void Seek(float seconds) override;
    void Apply(const VoiceParams& p) override;
    void Update() override;
    bool rendering() const override;
    float devicePosition() const override;

    // The device closes: the source goes now, while its context is still there.
    void Release();

  private:
    static constexpr int kStreamBuffers = 4;
    static constexpr long kStreamFrames = 8192;

    void Detach();
    void StartStream(float offsetSeconds);
    long Fill(ALuint buffer);
    void Resume();

    std::shared_ptr<OpenAlDevice> device_;
    ALuint source_ = 0;
    AudioClipPtr clip_;
    bool loop_ = false;
    bool paused_ = false;
    // Streaming: the reader, the queue's buffers and how many frames each queued one holds,
    // and how far the device has played since the stream's start frame.
    std::unique_ptr<AudioStream> stream_;
    std::array<ALuint, kStreamBuffers> streamBuffers_{};
    std::deque<long> queued_;
    long streamStart_ = 0;
    long consumed_ = 0;
    std::vector<int16_t> scratch_;
};

}  // namespace by
