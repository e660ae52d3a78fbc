/*
 * Places a camera rig behind its target once a frame, after the target has moved. The target's
 * position and heading are smoothed first, the wanted place is worked out from them, and a sphere
 * cast from the look-at point then shortens the distance if something is in the way. The smoothed
 * values carry over between frames, except on the first frame or after a snap, when they are taken
 * directly from the target.
 */
#include "platform/camera/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"

namespace by {

namespace {
// Below this the rig stands on the look-at point and has no direction of its own.
constexpr float kTiny = 1e-4f;
}  // namespace

std::unique_ptr<Component> FollowCamera::Clone() const {
    auto copy = std::make_unique<FollowCamera>(*this);
    // A copy starts unplaced, so its first update jumps to its target instead of gliding from the
    // original's pivot.
    copy->placed_ = false;
    return copy;
}

// Heading 0 looks along +z and 90 along +x.
float FollowCamera::YawOf(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

Vector3 FollowCamera::Offset(Vector3 local) const {
    return Quaternion::Euler(0.0f, yaw_, 0.0f) * local;
}

Vector3 FollowCamera::wantedPosition() const {
    return pivot_ + Offset({0.0f, height, -distance});
}

// Uses the target's present position, not the smoothed pivot, so the aim stays on the target while
// the rig lags behind.
Vector3 FollowCamera::lookAtPoint() const {
    if (!target) return pivot_ + Offset(lookAtOffset);
    return target->position() + Quaternion::Euler(0.0f, YawOf(*target), 0.0f) * lookAtOffset;
}

float FollowCamera::Unobstructed(Vector3 from, Vector3 dir, float length) const {
    // A radius of 0 or less, or NaN, turns the obstruction test off.
    if (length <= kTiny || !(collisionRadius > 0.0f)) return length;
    RaycastHit hit;
    const Transform* own = ignoreBelow ? ignoreBelow : target;
    if (!Physics::SphereCast(from, collisionRadius, dir, hit, length, false, own)) return length;
    return std::clamp(hit.distance, 0.0f, length);
}

void FollowCamera::LateUpdate() {
    if (!target) return;
    float dt = Time::deltaTime;
    Vector3 targetPosition = target->position();
    Vector3 f = target->forward();
    // Looking straight up or down has no heading: keep the last one.
    bool hasHeading = f.x * f.x + f.z * f.z > kTiny * kTiny;
    float targetYaw = hasHeading ? YawOf(*target) : yaw_;
    bool first = !placed_;
    if (first) {
        pivot_ = targetPosition;
        yaw_ = targetYaw;
        pull_ = 0.0f;
        placed_ = true;
    } else {
        pivot_ = Smoothing::Toward(pivot_, targetPosition, dt, positionSmoothTime);
        yaw_ = Smoothing::AngleToward(yaw_, targetYaw, dt, rotationSmoothTime);
    }

    Vector3 look = lookAtPoint();
    Vector3 toWanted = wantedPosition() - look;
    float free = toWanted.magnitude();
    Vector3 dir = free > kTiny ? toWanted / free : Offset({0.0f, 0.0f, -1.0f});
    float blocked = free - Unobstructed(look, dir, free);
    // With 6.18 m free and a wall at 4 m, pull_ jumps to 2.18. Once the way is clear it shrinks
    // smoothly: after 0.15 s, the default time constant, about 0.80 is left and the rig stands at
    // 5.38 m.
    if (first || blocked > pull_) {
        pull_ = blocked;
    } else {
        pull_ = Smoothing::Toward(pull_, blocked, dt, positionSmoothTime);
    }
    // pull_ may exceed a free distance that has just become shorter, hence the floor at 0.
    shown_ = std::max(0.0f, free - pull_);
    transform().SetPositionAndRotation(look + dir * shown_, Quaternion::LookRotation(-dir));
}

}  // namespace by
