#include "shell/CursorHand.h"

#include "platform/input/Input.h"

namespace by {

void CursorHand::OnPointerEnter(PointerEventData& /*eventData*/) {
    Input::SetCursor(cursorTexture, kHotSpot);
    shown_ = true;
}

void CursorHand::OnPointerExit(PointerEventData& /*eventData*/) {
    Input::SetCursor(nullptr, {0.0f, 0.0f});
    shown_ = false;
}

void CursorHand::OnDisable() {
    // A button that goes away under the pointer (a popup closing) leaves no hand behind.
    if (shown_) Input::SetCursor(nullptr, {0.0f, 0.0f});
    shown_ = false;
}

}  // namespace by
