#pragma once
#include "platform/core/Component.h"

namespace by {

class Rigidbody;

// A plainer driver: on every physics step, whatever the game's state, it turns and moves
// its object by the keyboard's axes. It moves the transform, not the body.
class BulldozerRb : public Component {
  public:
    float Vmax = 5.0f;
    float Vrot = 1.0f;
    Rigidbody* rb = nullptr;

    void Start() override;
    void FixedUpdate() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
