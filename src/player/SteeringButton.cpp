/*
 * Turns pointer events into a held flag and the frame of the last press, with the picture
 * following the flag.
 */
#include "player/SteeringButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace by {

void SteeringButton::Start() {
    image = gameObject().GetComponent<Image>();
}

void SteeringButton::OnPointerDown(PointerEventData& /*eventData*/) {
    Show(image_pressed);
    is_pressed = true;
    pressed_frame = Time::frameCount;
}

bool SteeringButton::PressedThisFrame() const {
    return is_pressed || pressed_frame == Time::frameCount;
}

void SteeringButton::OnPointerUp(PointerEventData& /*eventData*/) {
    Show(image_released);
    // pressed_frame stays as it is: a press and release both in frame 120 still read as pressed
    // until frame 121.
    is_pressed = false;
}

void SteeringButton::OnDisable() {
    if (!is_pressed) return;
    Show(image_released);
    is_pressed = false;
}

void SteeringButton::Show(const TexturePtr& picture) {
    if (image) image->texture = picture;
}

}  // namespace by
