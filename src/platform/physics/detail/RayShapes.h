#pragma once
#include "platform/physics/detail/ShapeDims.h"

namespace by::physics {

// Ray tests against primitives in their own local frame (centred, capsule along its axis),
// for a direction of unit length. A ray starting inside the shape misses it, and only
// entry points count, as for meshes seen from behind.
struct LocalHit {
    float distance = 0.0f;
    Vector3 normal;
};

bool RayBox(Vector3 o, Vector3 d, Vector3 half, float maxDistance, LocalHit& hit);
bool RaySphere(Vector3 o, Vector3 d, float radius, float maxDistance, LocalHit& hit);
bool RayCapsule(Vector3 o, Vector3 d, float radius, float halfSegment, int axis, float maxDistance,
                LocalHit& hit);
bool RayPrimitive(const ColliderShape& s, const ShapeDims& dims, Vector3 o, Vector3 d,
                  float maxDistance, LocalHit& hit);

}  // namespace by::physics
