#include "shell/SceneMusic.h"

#include "platform/app/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace by {

void SceneMusic::Start() {
    source_ = gameObject().GetComponent<AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<AudioSource>();
    source_->playOnAwake = false;
    source_->loop = true;
    source_->spatialBlend = 0.0f;
    source_->channel = AudioChannel::Music;
    source_->clip = AudioClip::StreamAsset(clipAsset);
    Update();
    source_->Play();
}

void SceneMusic::Update() {
    // Read every frame: the switch may change on a settings screen while the tune plays.
    if (source_) source_->volume = Prefs::GetInt("musicOff") != 0 ? 0.0f : volume;
}

}  // namespace by
