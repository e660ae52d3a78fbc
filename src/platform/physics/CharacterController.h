#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace by {

// A vertical capsule moved by Move, not by the simulation. It slides along what it touches,
// climbs ledges up to stepOffset high, keeps skinWidth of air between itself and everything
// else, and reports every collider it ran into to OnControllerColliderHit of its object's
// components. It never pushes rigid bodies by itself; to bodies it is a kinematic capsule.
// Its collider shape is the capsule (radius, height end to end, centre in local space).
class CharacterController : public Collider {
  public:
    CharacterController() = default;
    CharacterController(const CharacterController& o) = default;

    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees; steeper ground cannot be climbed by stepping
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.0f;  // shorter moves do nothing

    // Moves by the displacement (world units), sliding along obstacles; a displacement or
    // resulting position that is not finite is refused (logged once) and nothing moves. Returns
    // where it touched: Sides, Above (during an upward move) and Below. A switched-off controller
    // does not move and returns None.
    CollisionFlags Move(Vector3 motion);
    // Moves horizontally at speed (units per second; y ignored) for this frame's time, with
    // gravity added by the controller itself. Returns whether it is grounded afterwards.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The last move's actual displacement divided by its frame time.
    Vector3 velocity() const { return velocity_; }

    ColliderShape shape() const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;    // SimpleMove's own gravity
    bool refusedMove_ = false;  // a non-finite move was logged already
};

}  // namespace by
