#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by::physics {

struct ControllerHitRecord {
    uint64_t entry = 0;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

struct ControllerMoveResult {
    CollisionFlags flags = CollisionFlags::None;
    Vector3 displacement;
    std::vector<ControllerHitRecord> hits;  // the first hit of each collider
};

// Where the controller's capsule (centred at `centre`) ends up for this motion, and what it
// touched on the way; nothing is moved. The world must be synced.
ControllerMoveResult PlanControllerMove(PhysicsWorld::Impl& world, const CharacterController& cc,
                                        Vector3 centre, Vector3 motion);

// OnControllerColliderHit on the controller's object, for each recorded collider still there.
void DeliverControllerHits(PhysicsWorld::Impl& world, CharacterController& cc,
                           const std::vector<ControllerHitRecord>& hits);

}  // namespace by::physics
