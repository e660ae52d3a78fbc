#include "platform/physics/CharacterController.h"

#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Finite.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ControllerMove.h"

namespace by {

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    s.upright = true;
    return s;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    float dt = Time::deltaTime;
    // One bad input (a NaN from a broken frame time or pointer) would otherwise become the
    // player's position for good and reach the streamer, the mesher and the physics.
    if (!IsFinite(motion) || !IsFinite(transform().position() + motion)) {
        if (!refusedMove_) Debug::Log("character controller: refused a move that is not finite");
        refusedMove_ = true;
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }
    if (minMoveDistance > 0.0f && motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        collisionFlags_ = CollisionFlags::None;
        return collisionFlags_;
    }
    Transform& t = transform();
    physics::ControllerMoveResult r;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world) world->impl().Sync();  // may take this controller in first
    if (world && entry()) {
        Vector3 centre = t.position() + t.rotation() * Vector3::Scale(center, t.lossyScale());
        r = physics::PlanControllerMove(world->impl(), *this, centre, motion);
    } else {
        r.displacement = motion;
    }
    t.SetPosition(t.position() + r.displacement);
    // Hits are told before velocity and flags change, as while the move is under way.
    if (world) physics::DeliverControllerHits(world->impl(), *this, r.hits);
    velocity_ = dt > 0.0f ? r.displacement / dt : Vector3::zero();
    collisionFlags_ = r.flags;
    return r.flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    if (!isActiveAndEnabled()) return false;
    float dt = Time::deltaTime;
    fallSpeed_ += Physics::gravity.y * dt;
    Move(Vector3{speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    if (isGrounded()) fallSpeed_ = 0.0f;
    return isGrounded();
}

}  // namespace by
