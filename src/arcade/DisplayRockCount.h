#pragma once
#include "platform/core/Component.h"

namespace by {

class Text;

// Beside the gauge: how many rocks lie on the platform out of how many end the game.
class DisplayRockCount : public Component {
  public:
    Text* tmp = nullptr;

    void Awake() override;
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
