/*
 * Copies the capsule's fields into the description from which the physics world builds its
 * geometry.
 */
#include "platform/physics/CapsuleCollider.h"

namespace by {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace by
