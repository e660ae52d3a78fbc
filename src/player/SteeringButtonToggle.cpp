/*
 * Draws the picture from the flag alone, so a state preset by the scene shows from Start and
 * presses flip on from there.
 */
#include "player/SteeringButtonToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace by {

void SteeringButtonToggle::Start() {
    image = gameObject().GetComponent<Image>();
    ShowState();
}

void SteeringButtonToggle::OnPointerDown(PointerEventData& /*eventData*/) {
    is_pressed = !is_pressed;
    ShowState();
}

void SteeringButtonToggle::ShowState() {
    if (image) image->texture = is_pressed ? image_pressed : image_released;
}

}  // namespace by
