/*
 * Gives a press of "Menu" to one caller a frame by remembering the frame in which it was taken.
 */
#include "shell/EscapeKey.h"

#include "platform/app/RunState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace by {

namespace {
// At -1, a press in frame 0 can still be taken.
long takenFrame = -1;
const RunStateReset kReset{"EscapeKey", [] { takenFrame = -1; }};
}  // namespace

bool EscapeKey::Pending() {
    return Input::GetButtonDown("Menu") && takenFrame != Time::frameCount;
}

bool EscapeKey::Take() {
    if (!Pending()) return false;
    takenFrame = Time::frameCount;
    return true;
}

}  // namespace by
