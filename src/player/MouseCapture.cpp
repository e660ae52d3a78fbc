/*
 * Lets a key switch the mouse between a free cursor and a locked one whose motion is passed to the
 * touch area like a drag. Update first squares captured_ with the cursor lock and with Allowed,
 * then handles the key, forwards the motion and refreshes the hint.
 */
#include "player/MouseCapture.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/TouchArea.h"
#include "world/GlobalVars.h"

namespace by {

void MouseCapture::Update() {
    // Something else (a lost window focus) may have freed the cursor.
    if (captured_ && !Input::cursorLocked()) captured_ = false;
    bool allowed = Allowed();
    if (captured_ && !allowed) {
        Release();
    } else if (allowed && Input::GetKeyDown(key)) {
        if (captured_)
            Release();
        else
            Capture();
    }
    // The instance needs no check here: a capture without Allowed, which requires it, was released
    // above.
    if (captured_) TouchArea::instance->Moved(Input::mouseDelta() * mouse_scale);
    ShowHint(allowed);
}

void MouseCapture::OnDisable() {
    if (captured_) Release();
}

void MouseCapture::OnDestroy() {
    // After a release in OnDisable captured_ is already false, so the cursor is not unlocked
    // twice.
    if (captured_) Release();
}

bool MouseCapture::Allowed() const {
    return GlobalVars::gamestate == GlobalVars::GAME_RUNNING && panel &&
           panel->activeInHierarchy() && TouchArea::instance;
}

void MouseCapture::Capture() {
    captured_ = true;
    Input::SetCursorLocked(true);
}

void MouseCapture::Release() {
    captured_ = false;
    Input::SetCursorLocked(false);
    // The last mouse motion must not go on turning the view.
    if (TouchArea::instance) TouchArea::instance->delta_pos = {};
}

void MouseCapture::ShowHint(bool allowed) {
    if (!hint) return;
    bool shown = allowed && Input::mousePresent();
    if (hint->gameObject().activeSelf() != shown) hint->gameObject().SetActive(shown);
    hint->text = captured_ ? hint_captured : hint_free;
}

}  // namespace by
