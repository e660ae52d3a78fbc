/*
 * Looks the button up only on a frame when one of its keys goes down, and submits it only while it
 * is enabled and interactable.
 */
#include "arcade/SubmitKeyPress.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace by {

void SubmitKeyPress::Update() {
    bool pressed = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                   Input::GetKeyDown(KeyCode::Space);
    if (!pressed) return;
    Button* button = gameObject().GetComponent<Button>();
    if (button && button->isActiveAndEnabled() && button->IsInteractable()) button->OnSubmit();
}

}  // namespace by
