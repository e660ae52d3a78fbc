#pragma once
#include "platform/core/Component.h"

namespace by {

// On the follow camera: the interface slider named "Slider" sets how far behind the
// bulldozer the camera stays, 10 to 20 units for the slider's 0 to 1.
class CamAdjust : public Component {
  public:
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
