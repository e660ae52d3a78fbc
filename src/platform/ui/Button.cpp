/*
 * Pointer clicks and submit keys pass the same active and interactable check, then play the sound
 * before running the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UiSound.h"

namespace by {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UiSound::PlayClickSound();
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ShowSubmitPress();
    UiSound::PlayClickSound();
    onClick.Invoke();
}

}  // namespace by
