/*
 * Packs the box's current center and size into a new ColliderShape on each call.
 */
#include "platform/physics/BoxCollider.h"

namespace by {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace by
