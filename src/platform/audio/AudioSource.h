#pragma once
#include <memory>
#include <vector>

#include "platform/app/RunState.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace by {

// Plays a clip at its object's position. The playback state (playing, time into the clip,
// the stop at a non-looping clip's end, the wrap of a looping one) is kept here by the frame
// clock, the same with a sound device or without one; the device only renders it. Time runs
// by the unscaled frame time times the pitch, so slowing the game does not bend its sound.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy takes the settings, not the playback.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClipPtr clip;    // a new clip is taken by the next Play
    float volume = 1.0f;  // 0..1, before the volume groups
    float pitch = 1.0f;   // speed of playback; at 0 or below time stands still
    bool loop = false;
    bool playOnAwake = true;     // plays whenever it is switched on with a clip
    float spatialBlend = 0.0f;   // 0 heard the same everywhere, 1 placed in the world
    float minDistance = 1.0f;    // placed sounds are at full volume up to here
    float maxDistance = 500.0f;  // and fade no further beyond here
    AudioChannel channel = AudioChannel::Effects;

    // From the current time when stopped (0 unless set), from the start when playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    // Volume with the master and group volumes applied.
    float effectiveVolume() const;

    // A sound placed in the world on an object of its own, which goes when the sound ends.
    static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position,
                                        float volume = 1.0f);
    // The same, heard alike wherever the listener is (the interface's sounds).
    static AudioSource* PlayClip2D(const AudioClipPtr& clip, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // The audio system's part, once a frame after LateUpdate: hands the voice this frame's
    // position and settings, making it first if a device came after Play.
    void SyncVoice();
    // The device's voice, null without a device.
    const AudioVoice* voice() const { return voice_.get(); }
    // Sources switched on, in the order they were.
    static const std::vector<AudioSource*>& Enabled();

  private:
    static AudioSource* MakeOneShot(const AudioClipPtr& clip, Vector3 position, float volume,
                                    float spatialBlend);
    VoiceParams Params() const;
    bool EnsureVoice();
    void StartVoice();
    void Finish();
    void Unlist();

    AudioClipPtr playingClip_;
    std::unique_ptr<AudioVoice> voice_;
    unsigned long voiceBackend_ = 0;
    long startFrame_ = -1;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool oneShot_ = false;

    static std::vector<AudioSource*>& EnabledList();
    static inline const RunStateReset runStateReset{"AudioSource", [] { EnabledList().clear(); }};
};

}  // namespace by
