/*
 * Keeps the latest movement and decides how long it counts. A press clears it and fixes the rule
 * for that pointer, movement replaces it, and release or disabling clears it; LookDelta applies
 * the rule when read.
 */
#include "player/TouchArea.h"

#include "platform/app/Prefs.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"

namespace by {

void TouchArea::Start() {
    instance = this;
}

bool TouchArea::Follows(bool mouse) {
    int choice = Prefs::HasKey(kFollowKey) ? Prefs::GetInt(kFollowKey) : 2;
    if (choice == 0 || choice == 1) return choice == 1;
    return mouse;
}

Vector2 TouchArea::LookDelta() const {
    // Under the follow rule, a last movement in frame 50 gives zero from frame 51 on; otherwise
    // the same delta keeps coming back.
    if (follows_ && drag_frame_ != Time::frameCount) return Vector2::zero();
    return delta_pos;
}

void TouchArea::OnPointerDown(PointerEventData& eventData) {
    delta_pos = Vector2::zero();
    follows_ = Follows(eventData.pointerId == PointerEventData::kMouseLeft);
}

void TouchArea::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void TouchArea::OnDrag(PointerEventData& eventData) {
    Moved(eventData.delta);
}

void TouchArea::Moved(Vector2 delta) {
    delta_pos = delta;
    drag_frame_ = Time::frameCount;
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
