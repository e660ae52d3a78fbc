#pragma once

#include "platform/app/RunState.h"

namespace by {

// Frame clock. The engine writes these before each phase; game code reads them and may set
// timeScale (0 pauses frame-time-driven motion and fixed steps) and fixedDeltaTime.
struct Time {
    static inline float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside fixed steps
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    // Longest frame the fixed steps catch up on, so a stall does not snowball.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0.0;  // scaled seconds since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline long frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        maximumDeltaTime = 1.0f / 3.0f;
        time = unscaledTime = fixedTime = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
    static inline const RunStateReset runStateReset{"Time", &Reset};
};

}  // namespace by
