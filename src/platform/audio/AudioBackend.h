#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace by {

// How a voice sounds this frame, in world terms.
struct VoiceParams {
    float gain = 1.0f;   // volume with its groups applied
    float pitch = 1.0f;  // playback speed
    bool loop = false;
    bool spatial = false;  // placed in the world, fading with distance
    Vector3 position;
    float minDistance = 1.0f;  // full volume up to here
    float maxDistance = 500.0f;
};

struct ListenerPose {
    Vector3 position;
    Vector3 forward = Vector3::forward();
    Vector3 up = Vector3::up();
};

// One playing sound on a device. Sources keep the playback state themselves (playing, time,
// end); a voice only renders what its source tells it.
class AudioVoice {
  public:
    virtual ~AudioVoice() = default;
    virtual void Start(const AudioClipPtr& clip, float offsetSeconds, const VoiceParams& p) = 0;
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Seek(float seconds) = 0;
    // Every frame while playing: the source's volume, pitch and position.
    virtual void Apply(const VoiceParams& p) = 0;
    // Every frame: keeps a streamed clip's queue filled.
    virtual void Update() = 0;
    // Whether the device is sounding it, and where in the clip it is, in seconds.
    virtual bool rendering() const = 0;
    virtual float devicePosition() const = 0;
};

// A sound device. Without one (no audio system, or the silent backend) sources make no voices
// and play on by their own clock alone.
class AudioBackend {
  public:
    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // What the log calls it: "OpenAL Soft (device)" or "silent (why)".
    virtual std::string description() const = 0;
    // Null from a silent backend.
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    virtual void SetListener(const ListenerPose& /*pose*/) {}
    virtual void EndFrame() {}

    // The backend sources play on: the one made last, while it exists (one engine runs at a
    // time, with one audio system).
    static AudioBackend* current();
    // Tells backends apart even when one is made where an old one was freed.
    unsigned long serial() const { return serial_; }

  private:
    unsigned long serial_;
};

// Keeps no device; sources run by their clock and nothing is heard.
class NullAudioBackend : public AudioBackend {
  public:
    explicit NullAudioBackend(std::string why) : why_(std::move(why)) {}
    std::string description() const override { return "silent (" + why_ + ")"; }
    std::unique_ptr<AudioVoice> CreateVoice() override { return nullptr; }

  private:
    std::string why_;
};

}  // namespace by
