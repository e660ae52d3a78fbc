#pragma once

#include "platform/app/RunState.h"
#include "world/ChangeLog.h"

namespace by {

// The change log of the world being played. The block editor owns it and publishes it here
// when it is created, so chunks replay it and a world reset empties it without knowing the
// editor.
struct WorldChanges {
    static inline ChangeLog* log = nullptr;
    static inline const RunStateReset runStateReset{"WorldChanges", [] { log = nullptr; }};
};

}  // namespace by
