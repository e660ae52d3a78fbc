#pragma once
#include "platform/physics/Collider.h"

namespace by {

// An axis-aligned box in the object's local space, size along each local axis.
class BoxCollider : public Collider {
  public:
    Vector3 size = Vector3::one();

    ColliderShape shape() const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
