#include "shell/ExitPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/ConfirmPopup.h"
#include "shell/EscapeKey.h"

namespace by {

void ExitPopup::Update() {
    // An open yes/no question takes the key itself (it cancels).
    ConfirmPopup* question = ConfirmPopup::Find();
    if (question && question->isOpen()) return;
    if (!EscapeKey::Take()) return;
    // Open screens over the menu close first, one a press.
    for (const char* open : {"CanvasSettings", "CanvasHowToPlay"}) {
        if (GameObject* screen = GameObject::Find(open)) {
            Destroy(screen);
            return;
        }
    }
    if (GameObject::Find("CanvasExit")) return;
    GameObject* popup = Instantiate(exitPfb);
    if (popup) popup->SetName("CanvasExit");
}

}  // namespace by
