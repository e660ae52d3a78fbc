#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class Text;

// An on-screen toggle with a caption for each state, shown on the first label of the button
// or its children.
class SteeringButtonToggleText : public Component, public IPointerDownHandler {
  public:
    bool is_pressed = false;  // may be preset by the scene
    std::string text_pressed;
    std::string text_released;
    Text* text = nullptr;

    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    // Flips the state without a pointer (scene bindings, restoring a stored choice); works
    // before Start too.
    void Swap();
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
