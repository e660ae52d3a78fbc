#pragma once
#include "platform/core/Component.h"

namespace by {

class Button;

// On a desktop the canvas's main button needs no pointer: Enter (either one) or Space presses
// the button on this object while it is on screen.
class SubmitKeyPress : public Component {
  public:
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
