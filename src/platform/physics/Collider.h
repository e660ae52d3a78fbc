#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace by {

class Mesh;
class Rigidbody;

// The geometry a collider asks the physics world to build, in the collider's local space
// before the object's scale. The world compares it on every sync, so changing a collider's
// fields at run time takes effect at the next physics step or query.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;         // box
    float radius = 0.0f;  // sphere, capsule
    float height = 0.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    // Stays vertical whatever the object's rotation (the character controller's capsule).
    bool upright = false;
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;

    bool operator==(const ColliderShape&) const = default;
};

// Base of every collider. Follows its object's transform; can be a trigger (reports
// enter/exit, blocks nothing, ignored by casts unless asked); can be switched off with
// SetEnabled(false). Solid colliders on an object with a rigid body, or below one, move with
// that body; all others are fixed in the world (or moved by their transform).
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}
    ~Collider() override;

    bool isTrigger = false;
    // Offset of the shape's centre from the object's origin, in the object's local space.
    Vector3 center;

    // The rigid body this collider moves with (on this object or a parent), or null.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The physics world's record of this collider while it is registered; opaque to game
    // code.
    struct Entry;
    Entry* entry() const { return entry_; }

  protected:
    // Tells the world to rebuild the shape at its next sync rather than when it next looks.
    void ShapeChanged();

  private:
    friend struct PhysicsWorld::Impl;
    Entry* entry_ = nullptr;
};

}  // namespace by
