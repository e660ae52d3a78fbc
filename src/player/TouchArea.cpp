#include "player/TouchArea.h"

#include "platform/ui/PointerEventData.h"

namespace by {

void TouchArea::Start() {
    instance = this;
}

void TouchArea::OnPointerDown(PointerEventData& /*eventData*/) {
    delta_pos = Vector2::zero();
}

void TouchArea::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void TouchArea::OnDrag(PointerEventData& eventData) {
    delta_pos = eventData.delta;
}

void TouchArea::OnPointerUp(PointerEventData& /*eventData*/) {
    delta_pos = Vector2::zero();
}

void TouchArea::OnDisable() {
    delta_pos = Vector2::zero();
}

void TouchArea::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace by
