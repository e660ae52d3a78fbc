#include "shell/HowToPlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace by {

void HowToPlay::OpenHowToPlay() {
    // Taps in a row would stack popups that the back key then closes one by one.
    if (GameObject::Find("CanvasHowToPlay")) return;
    GameObject* popup = Instantiate(pfb);
    if (popup) popup->SetName("CanvasHowToPlay");
}

void HowToPlay::ClosePopup() {
    Destroy(&gameObject());
}

}  // namespace by
