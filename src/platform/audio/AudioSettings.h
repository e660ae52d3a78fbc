#pragma once
#include <algorithm>

#include "platform/app/RunState.h"
#include "platform/audio/AudioChannel.h"

namespace by {

// The player's volumes, 0 to 1: all sound, and the music and effects groups under it.
struct AudioSettings {
    static inline float masterVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline float effectsVolume = 1.0f;

    // What a sound of this group is multiplied by.
    static float Gain(AudioChannel channel) {
        float group = channel == AudioChannel::Music ? musicVolume : effectsVolume;
        return std::clamp(masterVolume, 0.0f, 1.0f) * std::clamp(group, 0.0f, 1.0f);
    }

    static inline const RunStateReset runStateReset{"AudioSettings", [] {
                                                        masterVolume = 1.0f;
                                                        musicVolume = 1.0f;
                                                        effectsVolume = 1.0f;
                                                    }};
};

}  // namespace by
