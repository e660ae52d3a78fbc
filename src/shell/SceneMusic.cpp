#include "shell/SceneMusic.h"

#include "platform/app/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"
#include "platform/core/GameObject.h"

namespace by {

void SceneMusic::Start() {
    source_ = MusicSource(gameObject(), clipAsset);
    Update();
    source_->Play();
}

void SceneMusic::Update() {
    // Read every frame: the switch may change on a settings screen while the tune plays.
    if (source_) source_->volume = Prefs::GetInt("musicOff") != 0 ? 0.0f : volume;
}

}  // namespace by
