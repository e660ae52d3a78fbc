#include "arcade/Track.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace by {

void Track::Start() {
    prevPos = transform().position();
    if (!animator) animator = gameObject().GetComponent<Animator>();
}

void Track::Update() {
    AnimateTracksAccordingToSpeed();
    RotateTrackObject();
    prevPos = transform().position();
}

void Track::AnimateTracksAccordingToSpeed() {
    // A paused frame (time scale 0) has no time to divide by: the treads keep their speed
    // for when the game goes on, and the animator stands still anyway.
    if (!animator || Time::deltaTime <= 0.0f) return;
    float travelled = Vector3::Distance(prevPos, transform().position());
    animator->speed = travelled / Time::deltaTime / kDistancePerCycle;
}

void Track::RotateTrackObject() {
    Vector3 moved = transform().position() - prevPos;
    Vector3 direction = moved.sqrMagnitude() > 0.0f ? moved.normalized() : Vector3::zero();
    Transform* parent = transform().parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    float angle = 0.0f;
    if (grandparent && direction != Vector3::zero())
        angle = Vector3::SignedAngle(grandparent->forward(), direction, grandparent->up());
    transform().SetLocalEulerAngles({0.0f, 0.0f, Mathf::Abs(angle) <= 90.0f ? 0.0f : 180.0f});
}

}  // namespace by
