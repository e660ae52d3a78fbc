#pragma once
#include "platform/app/RunState.h"
#include "platform/audio/AudioClip.h"

namespace by {

// The interface's click: buttons play it when they are clicked or submitted. The game sets
// the clip; without one the interface is silent.
struct UiSound {
    static inline AudioClipPtr click;
    static inline float volume = 0.6f;

    // A one-shot of the click, heard alike everywhere; nothing without a clip.
    static void PlayClickSound();

    static inline const RunStateReset runStateReset{"UiSound", [] {
                                                        click.reset();
                                                        volume = 0.6f;
                                                    }};
};

}  // namespace by
