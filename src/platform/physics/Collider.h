#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace by {

class Rigidbody;

// Base of every collider. Follows its object's transform; can be a trigger (reports
// enter/exit, blocks nothing, ignored by casts unless asked); can be switched off with
// SetEnabled(false).
class Collider : public Component {
public:
    bool isTrigger = false;
    // Offset of the shape's centre from the object's origin, in the object's local space.
    Vector3 center;

    // The rigid body this collider moves with (on this object or a parent), or null.
    Rigidbody* attachedRigidbody() const;
};

}  // namespace by
