#include "player/Wander.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace by {

namespace {
constexpr float kGroundSearch = 1000.0f;
}

void Wander::HeadingRange(float h, float maxChange, float& low, float& high) {
    low = std::clamp(h - maxChange, 0.0f, 360.0f);
    high = std::clamp(h + maxChange, 0.0f, 360.0f);
}

Vector3 Wander::EaseAngles(Vector3 current, Vector3 target, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return current + (target - current) * t;
}

void Wander::Awake() {
    controller = gameObject().GetComponent<CharacterController>();
    animator = gameObject().GetComponentInChildren<Animator>();
    body_ = gameObject().GetComponent<Rigidbody>();
    heading = static_cast<float>(Random::Range(0, 360));
    transform().SetEulerAngles({0.0f, heading, 0.0f});
}

void Wander::Start() {
    StartRoutine(NewHeading());
}

Routine Wander::NewHeading() {
    while (true) {
        NewHeadingRoutine();
        co_await WaitForSeconds{directionChangeInterval};
    }
}

void Wander::NewHeadingRoutine() {
    float low = 0.0f, high = 0.0f;
    HeadingRange(heading, maxHeadingChange, low, high);
    heading = Random::Range(low, high);
    targetRotation = {0.0f, heading, 0.0f};
}

void Wander::Update() {
    if (mounted) return;
    // Standing on something after the last move is ground below for sure; only in the air
    // does it need looking for (and a crowd of walkers saves a ray each a frame).
    bool grounded = controller && controller->enabled() && controller->isGrounded();
    RaycastHit hit;
    if (!grounded &&
        !Physics::Raycast(transform().position(), Vector3::down(), hit, kGroundSearch)) {
        if (body_) body_->useGravity = false;
        return;
    }
    if (body_) body_->useGravity = true;
    // Angles near 360 and near 0 are far apart here: the turn never takes the short way round,
    // as the heading never wraps either.
    Vector3 angles = transform().eulerAngles();
    auto signedTilt = [](float a) { return a > 180.0f ? a - 360.0f : a; };
    angles.x = signedTilt(angles.x);
    angles.z = signedTilt(angles.z);
    transform().SetEulerAngles(
        EaseAngles(angles, targetRotation, Time::deltaTime * directionChangeInterval));
    if (!controller) return;
    controller->SimpleMove(transform().forward() * speed);
    current_speed = controller->velocity().magnitude();
    if (animator) animator->SetFloat("speed", current_speed);
}

}  // namespace by
