#pragma once
#include <string>

#include "platform/app/RunState.h"

namespace by {

// The player's settings, each an integer in the settings store, with its default and range.
// A change is stored at once (the store is written when the game ends, or when the settings
// screen closes) and counted, so the scenes' ApplySettings put it into effect in the same
// frame.
class GameSettings {
  public:
    struct Setting {
        const char* key;
        int defaultValue;
        int minValue;
        int maxValue;
    };
    static constexpr Setting kMusicVolume{"music_volume", 100, 0, 100};  // percent
    static constexpr Setting kSoundVolume{"sound_volume", 100, 0, 100};  // percent
    static constexpr Setting kFieldOfView{"fov", 65, 50, 100};           // degrees, vertical
    static constexpr Setting kViewDistance{"view_distance", 3, 1, 6};    // chunks around the player
    static constexpr Setting kLookSensitivity{"look_sensitivity", 100, 25, 300};  // percent
    static constexpr Setting kInvertLook{"invert_look", 0, 0, 1};
    static constexpr Setting kShadows{"shadows", 0, 0, 2};  // none, hard, soft
    static constexpr Setting kFullScreen{"fullscreen", 0, 0, 1};
    static constexpr Setting kVsync{"vsync", 1, 0, 1};
    static constexpr Setting kFrameRateLabel{"show_fps", 1, 0, 1};
    static constexpr Setting kLanguage{"language", 0, 0, 3};  // system, English, German, Spanish
    static constexpr Setting kSteeringSide{"side_steering", 1, -1, 1};  // -1 arrows on the right
    static constexpr Setting kFlySpeed{"fly_speed", 10, 2, 30};         // blocks a second
    // Whether a resting pointer keeps turning the view: 0 it keeps turning, 1 the view follows
    // the pointer only, 2 a mouse drag follows and a finger keeps turning.
    static constexpr Setting kLookFollows{"look_follows_finger", 2, 0, 2};

    // The stored value inside the setting's range, else the default.
    static int Get(const Setting& s);
    static void Set(const Setting& s, int value);
    static bool IsSet(const Setting& s);
    // Goes up with every change.
    static int version() { return version_; }

  private:
    static inline int version_ = 0;
    static inline const RunStateReset runStateReset{"GameSettings", [] { version_ = 0; }};
};

}  // namespace by
