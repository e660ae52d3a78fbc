#pragma once
#include "platform/core/Component.h"

namespace by {

class Text;

// The running score, every frame.
class DisplayScore : public Component {
  public:
    Text* tmp = nullptr;  // its own label when not given

    void Awake() override;
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
