/*
 * Answers ray and sphere queries through the current physics world. Each cast first turns away
 * input it cannot use, then syncs the world so that moved or changed colliders are seen where they
 * are now, and only then searches. The result is copied out on success alone, so a miss leaves the
 * caller's hit as it was.
 */
#include "platform/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// With a body the answer is the body's object, which may be a parent of the one holding the
// collider; gameObject() follows the same choice.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return &collider->transform();
}

GameObject* RaycastHit::gameObject() const {
    Transform* t = transform();
    return t ? &t->gameObject() : nullptr;
}

namespace {

void Fill(const physics::QueryHit& q, RaycastHit& hit) {
    hit.point = q.point;
    hit.normal = q.normal;
    hit.distance = q.distance;
    hit.collider = q.entry->collider;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    Vector3 dir = direction.normalized();
    // A zero direction gives no line to follow and counts as a miss. The search gets the unit
    // vector, so the caller's vector length does not affect the reach: (0, 0, 5) with maxDistance
    // 10 still reaches 10 units.
    if (!w || dir.sqrMagnitude() == 0.0f) return false;
    w->impl().Sync();
    physics::QueryFilter f;
    f.triggers = hitTriggers;
    physics::QueryHit q;
    if (!w->impl().Raycast(origin, dir, maxDistance, f, q)) return false;
    Fill(q, hit);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, bool hitTriggers) {
    return SphereCast(origin, radius, direction, hit, maxDistance, hitTriggers, nullptr);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, bool hitTriggers, const Transform* ignoreBelow) {
    PhysicsWorld* w = PhysicsWorld::Current();
    Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN radius is refused as well; radius <= 0 would let it
    // through.
    if (!w || dir.sqrMagnitude() == 0.0f || !(radius > 0.0f)) return false;
    w->impl().Sync();
    physics::QueryFilter f;
    f.triggers = hitTriggers;
    f.ignoreBelow = ignoreBelow;
    // Lives on the stack for this one sweep and is never added to the world.
    btSphereShape sphere(radius);
    physics::QueryHit q;
    if (!w->impl().Sweep(sphere, origin, dir, maxDistance, f, true, q)) return false;
    Fill(q, hit);
    return true;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->impl().Sync(true);
}

}  // namespace by
