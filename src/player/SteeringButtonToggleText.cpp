#include "player/SteeringButtonToggleText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace by {

void SteeringButtonToggleText::Start() {
    // Inactive labels count: a caption hidden for now must still follow the state.
    text = gameObject().GetComponentInChildren<Text>(true);
    if (text) text->text = is_pressed ? text_pressed : text_released;
}

void SteeringButtonToggleText::OnPointerDown(PointerEventData& /*eventData*/) {
    is_pressed = !is_pressed;
    if (text) text->text = is_pressed ? text_pressed : text_released;
}

void SteeringButtonToggleText::Swap() {
    is_pressed = !is_pressed;
    Start();
}

}  // namespace by
