#include "ui/MenuMusic.h"

#include <algorithm>

#include "platform/app/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "world/GlobalVars.h"

namespace by {

void MenuMusic::Start() {
    source_ = MusicSource(gameObject(), clipAsset);
    source_->volume = 0.0f;  // faded in by Update
}

void MenuMusic::Update() {
    if (!source_ || !source_->clip) return;
    // The music switch of the menu and the settings mutes it here too.
    bool muted = Prefs::GetInt("musicOff") != 0;
    float target = muted || GlobalVars::gamestate == GlobalVars::GAME_RUNNING ? 0.0f : 1.0f;
    // Unscaled: the fade goes on while the game is paused.
    float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
    level_ = target > level_ ? std::min(target, level_ + step) : std::max(target, level_ - step);
    source_->volume = volume * level_;
    if (level_ > 0.0f && !source_->isPlaying()) {
        if (source_->isPaused())
            source_->UnPause();
        else
            source_->Play();
    } else if (level_ == 0.0f && source_->isPlaying()) {
        // Paused, not stopped: the tune goes on where it left off next time.
        source_->Pause();
    }
}

}  // namespace by
