/*
 * Turns the back key in a level into a yes/no question and leaves for the menu from the answer's
 * callback.
 */
#include "shell/EscPress.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/ConfirmPopup.h"
#include "shell/EscapeKey.h"
#include "shell/ShellText.h"

namespace by {

void EscPress::Update() {
    // An open question takes the key itself (it cancels).
    ConfirmPopup* popup = ConfirmPopup::Find();
    if (popup && popup->isOpen()) return;
    // Taken after the popup check, since taking it earlier would use up the press the popup needs
    // to cancel.
    if (EscapeKey::Take()) ConfirmGoBack();
}

void EscPress::ConfirmGoBack() {
    ConfirmPopup* popup = ConfirmPopup::Find();
    if (!popup) return;
    popup->ConfirmCall([this] { ConfirmYes(); }, ShellText::Get("back to menu?"));
}

void EscPress::ConfirmYes() {
    Time::timeScale = 1.0f;
    SceneManager::LoadScene("menu");
}

}  // namespace by
