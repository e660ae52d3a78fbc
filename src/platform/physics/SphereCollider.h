#pragma once
#include "platform/physics/Collider.h"

namespace by {

// A sphere; its radius grows with the largest of the object's scale factors.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape shape() const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
