#include "platform/host/FocusPause.h"

#include "platform/app/Debug.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/Time.h"

namespace by {

void FocusPause::BeginFrame() {
    if (!Screen::focused && !paused_) {
        paused_ = true;
        timeScale_ = Time::timeScale;
        musicVolume_ = AudioSettings::musicVolume;
        Time::timeScale = 0.0f;
        AudioSettings::musicVolume = musicVolume_ * kDuckedMusic;
        Debug::Log("paused: the window is away");
    } else if (Screen::focused && paused_) {
        paused_ = false;
        // Whatever changed them meanwhile (a scene change sets the time scale to 1) gives way
        // to what the player left.
        Time::timeScale = timeScale_;
        AudioSettings::musicVolume = musicVolume_;
        Debug::Log("resumed");
    }
}

}  // namespace by
