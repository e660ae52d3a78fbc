#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace by {

class RectTransform;

// Keeps the F3 overlay below the controls along the top of the screen (the menu button, the
// mirror switch), so that it never covers what a player must press. Controls that are
// hidden leave their room free.
class OverlayClearance : public Component {
  public:
    std::vector<RectTransform*> controls;
    float gap = 6.0f;  // pixels between the lowest control and the overlay

    void LateUpdate() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
