#pragma once
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace by {

// Exponential smoothing by a time constant: after tau seconds the value has closed all but
// 1/e of its gap, whatever the frame rate (n frames of dt close as much as one of n * dt).
// A time constant of 0 (or less) snaps.
struct Smoothing {
    static float Factor(float dt, float tau) {
        if (!(tau > 0.0f)) return 1.0f;
        return 1.0f - std::exp(-dt / tau);
    }
    static float Toward(float current, float target, float dt, float tau) {
        return current + (target - current) * Factor(dt, tau);
    }
    static Vector3 Toward(Vector3 current, Vector3 target, float dt, float tau) {
        return current + (target - current) * Factor(dt, tau);
    }
    // Angles in degrees, the shorter way round.
    static float AngleToward(float current, float target, float dt, float tau) {
        return current + Mathf::DeltaAngle(current, target) * Factor(dt, tau);
    }
};

}  // namespace by
