#pragma once

#include "platform/app/RunState.h"

namespace by {

// Whether the player's controls reach the world. A panel over the running game (the title,
// the exit question, a message, the inventory) takes them: the player stands still and
// looks nowhere until the game shows again. A scene without panels keeps them.
struct PlayFocus {
    static inline bool playing = true;

    static inline const RunStateReset runStateReset{"PlayFocus", [] { playing = true; }};
};

}  // namespace by
