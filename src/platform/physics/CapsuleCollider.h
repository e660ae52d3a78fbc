#pragma once
#include "platform/physics/Collider.h"

namespace by {

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height runs from end to end, so
// a height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
