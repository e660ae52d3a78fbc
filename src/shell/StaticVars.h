#pragma once
#include "platform/app/RunState.h"

namespace by {

// Run-wide progress of the level games: the highest level the player may open.
struct StaticVars {
    static inline int maxLevel = 1;
    static inline const RunStateReset runStateReset{"StaticVars", [] { maxLevel = 1; }};
};

}  // namespace by
