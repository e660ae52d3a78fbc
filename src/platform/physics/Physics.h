#pragma once
#include "platform/app/RunState.h"
#include "platform/math/Vector3.h"

namespace by {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // the face normal of what was hit (exact axis normals on block faces)
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    // The hit collider's rigid body's transform, or the collider's own when it has no body.
    Transform* transform() const;
    GameObject* gameObject() const;
};

// Queries against the colliders of the loaded scenes. Without a PhysicsWorld subsystem they
// find nothing. Rays and spheres that start inside a collider do not hit it.
class Physics {
  public:
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline const RunStateReset runStateReset{"Physics", [] {
                                                        gravity = {0.0f, -9.81f, 0.0f};
                                                    }};

    // Nearest hit along the ray within maxDistance; triggers are skipped unless asked.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = 1e30f, bool hitTriggers = false);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e30f);
    // A sphere of the given radius swept along the ray; the nearest hit. The distance is how
    // far the sphere's centre travelled.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = 1e30f, bool hitTriggers = false);
    // The same, passing through the colliders on ignoreBelow's object and below it (a
    // follower's own target).
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance, bool hitTriggers, const Transform* ignoreBelow);
    // Brings the physics world up to date with moved transforms and changed colliders now
    // (queries and steps do this themselves).
    static void SyncTransforms();
};

}  // namespace by
