#pragma once

#include "platform/core/Component.h"

namespace by {

// On a builder corner marker ("aim1" or "aim2"): Page Up / Page Down and keypad 4, 6, 8, 2
// nudge the corner placed last by one cell along the world's axes, and the builder's stored
// corner follows.
class AimCube : public Component {
  public:
    void Update() override;
    void UpdateAimPos();
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
