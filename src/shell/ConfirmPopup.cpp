/*
 * Opens a yes/no popup from its template and gives it the question and the action to run on yes; a
 * new question is dropped until the last popup is gone.
 */
#include "shell/ConfirmPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ConfirmManager.h"

namespace by {

bool ConfirmPopup::isOpen() const {
    // confirmObject is not cleared when the popup destroys itself, so the handle has to tell
    // whether it still exists.
    return confirmObject && confirmHandle_.alive();
}

ConfirmPopup* ConfirmPopup::Find() {
    return FindObjectOfType<ConfirmPopup>();
}

void ConfirmPopup::ConfirmCall(std::function<void()> call, const std::string& caption) {
    if (isOpen()) return;
    confirmObject = Instantiate(confirmPfb);
    if (!confirmObject) return;
    confirmHandle_ = ObjectHandle(confirmObject);
    auto* manager = confirmObject->GetComponentInChildren<ConfirmManager>(true);
    if (!manager) return;
    if (manager->btnYes && call) manager->btnYes->onClick.AddListener(std::move(call));
    if (manager->caption) manager->caption->text = caption;
}

}  // namespace by
