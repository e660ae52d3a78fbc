#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace by {

// Keeps its object (a camera, or a rig holding one) behind a target and looking at it.
//
// The rig sits distance metres behind the target along the target's heading (its yaw) and
// height metres above its origin, and looks at the target's origin raised by lookAtOffset
// (given in the target's heading: +y up, +z ahead). The target's position and heading are
// followed with exponential smoothing (positionSmoothTime, rotationSmoothTime: seconds to
// close all but 1/e of a gap; 0 snaps). distance and height are read every frame.
//
// The view never passes through scenery: a sphere of collisionRadius swept from the look-at
// point toward the wanted place stops at the first solid collider, and the rig stands there.
// Triggers and the colliders on ignoreBelow's object and below it (the target itself when
// null) are never in the way. A pull-in is immediate; moving back out again is smoothed.
//
// Runs in LateUpdate, after the target moved in its Update or in the fixed steps. A target
// that goes away first is cleared from the rig by whoever destroys it.
class FollowCamera : public Component {
  public:
    Transform* target = nullptr;
    Transform* ignoreBelow = nullptr;
    float distance = 6.0f;
    float height = 2.5f;
    Vector3 lookAtOffset{0.0f, 1.0f, 0.0f};
    float positionSmoothTime = 0.15f;
    float rotationSmoothTime = 0.25f;
    float collisionRadius = 0.3f;

    // The next frame jumps to the wanted place instead of gliding (after a teleport).
    void Snap() { placed_ = false; }

    // Where the rig would stand with nothing in the way, and the point it looks at, for the
    // present smoothed pivot and heading.
    Vector3 wantedPosition() const;
    Vector3 lookAtPoint() const;
    // How far from the look-at point the rig stands now; shorter than the free distance while
    // something is in the way.
    float shownDistance() const { return shown_; }

    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override;

  private:
    static float YawOf(const Transform& t);
    Vector3 Offset(Vector3 local) const;
    float Unobstructed(Vector3 from, Vector3 dir, float length) const;

    bool placed_ = false;
    Vector3 pivot_;       // smoothed target position
    float yaw_ = 0.0f;    // smoothed target heading, degrees
    float shown_ = 0.0f;  // distance from the look-at point now
    // How much nearer than the free distance the rig stands because something was in the
    // way; it goes back to 0 smoothly once the way is clear.
    float pull_ = 0.0f;
};

}  // namespace by
