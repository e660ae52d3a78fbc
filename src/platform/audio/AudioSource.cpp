/*
 * Keeps a playback clock for each source and lets a backend voice follow it. Play fixes the clip
 * and start time and tries to start a voice; Update moves time_ on and wraps or ends the sound;
 * SyncVoice passes on the current settings, or starts a voice at time_ when none belongs to the
 * current backend. The code here reads nothing back from the voice, so a missing one does not
 * change the playback state. A static list, joined in OnEnable and left on disabling or
 * destruction, tells the audio system which sources to sync.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace by {

std::vector<AudioSource*>& AudioSource::EnabledList() {
    static std::vector<AudioSource*> list;
    return list;
}

const std::vector<AudioSource*>& AudioSource::Enabled() {
    return EnabledList();
}

// The playback fields are left out and so keep their defaults: the copy is stopped, has no voice
// and is not a one-shot. A new setting must be added here by hand, or clones lose it.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      channel(o.channel) {}

AudioSource::~AudioSource() {
    // Scenes torn down with the engine go without their hooks.
    Unlist();
}

// Does nothing when the source is not listed, so several teardown paths can each call it.
void AudioSource::Unlist() {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::OnEnable() {
    EnabledList().push_back(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Unlist();
}

void AudioSource::OnDestroy() {
    Stop();
    Unlist();
    voice_.reset();
}

void AudioSource::Play() {
    if (!clip) return;
    // A paused sound still counts as playing, so it restarts too; UnPause is what continues it.
    if (playing_) time_ = 0.0f;
    // Holds the clip being played, so that assigning clip midway does not alter the length Update
    // measures against.
    playingClip_ = clip;
    time_ = std::clamp(time_, 0.0f, playingClip_->length());
    playing_ = true;
    paused_ = false;
    // Sound asked for during a frame starts with the next one.
    startFrame_ = Time::frameCount;
    StartVoice();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    playingClip_.reset();
    if (voice_) voice_->Stop();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_) voice_->SetPaused(true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_) voice_->SetPaused(false);
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = playingClip_ ? playingClip_.get() : clip.get();
    float length = c ? c->length() : 0.0f;
    // std::clamp would let NaN through, hence the check; without a clip the length is 0 and so is
    // the time.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    if (playing_ && voice_) voice_->Seek(time_);
}

float AudioSource::effectiveVolume() const {
    return std::clamp(volume, 0.0f, 1.0f) * AudioSettings::Gain(channel);
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position,
                                          float volume) {
    return MakeOneShot(clip, position, volume, 1.0f);
}

AudioSource* AudioSource::PlayClip2D(const AudioClipPtr& clip, float volume) {
    return MakeOneShot(clip, Vector3::zero(), volume, 0.0f);
}

AudioSource* AudioSource::MakeOneShot(const AudioClipPtr& clip, Vector3 position, float volume,
                                      float spatialBlend) {
    if (!clip || !Engine::Exists()) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    // The settings come before Play, because Play may start the voice with them at once.
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = spatialBlend;
    source->oneShot_ = true;
    source->Play();
    return source;
}

void AudioSource::Update() {
    if (!playing_ || paused_ || startFrame_ == Time::frameCount) return;
    float length = playingClip_->length();
    time_ += Time::unscaledDeltaTime * std::max(pitch, 0.0f);
    if (time_ < length) return;
    // The overshoot is kept: in a 2 s clip, 2.05 s wraps to 0.05 s. A clip of length 0 finishes
    // instead, as fmod by zero gives NaN.
    if (loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
        return;
    }
    Finish();
}

void AudioSource::Finish() {
    Stop();
    if (oneShot_) Destroy(&gameObject());
}

VoiceParams AudioSource::Params() const {
    VoiceParams p;
    p.gain = effectiveVolume();
    p.pitch = std::max(pitch, 0.0f);
    p.loop = loop;
    // A device renders a voice either placed or not; the blend picks the nearer of the two.
    p.spatial = spatialBlend >= 0.5f;
    p.position = transform().position();
    // The fade needs a reference distance above zero and a maximum not below it: 5 and 2 become 5
    // and 5.
    p.minDistance = std::max(minDistance, 0.001f);
    p.maxDistance = std::max(maxDistance, p.minDistance);
    return p;
}

bool AudioSource::EnsureVoice() {
    AudioBackend* backend = AudioBackend::current();
    if (!backend) {
        voice_.reset();
        return false;
    }
    // The serial tells a voice made by an earlier backend from one of the current backend.
    if (!voice_ || voiceBackend_ != backend->serial()) {
        voice_ = backend->CreateVoice();
        voiceBackend_ = backend->serial();
    }
    return voice_ != nullptr;
}

void AudioSource::StartVoice() {
    if (!EnsureVoice()) return;
    voice_->Start(playingClip_, time_, Params());
    if (paused_) voice_->SetPaused(true);
}

void AudioSource::SyncVoice() {
    if (!playing_) return;
    AudioBackend* backend = AudioBackend::current();
    if (!backend) return;
    // A failed start is tried again each frame, and since time_ runs on meanwhile, a late voice
    // joins where the sound would have been.
    if (!voice_ || voiceBackend_ != backend->serial()) {
        StartVoice();
        return;
    }
    voice_->Apply(Params());
    voice_->Update();
}

}  // namespace by
