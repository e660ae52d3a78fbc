/*
 * Describes the sphere by its centre and radius as set, applying no scale.
 */
#include "platform/physics/SphereCollider.h"

namespace by {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace by
