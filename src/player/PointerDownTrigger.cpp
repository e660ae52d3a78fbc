/*
 * Hands a press straight to the listeners, within the same call.
 */
#include "player/PointerDownTrigger.h"

namespace by {

void PointerDownTrigger::OnPointerDown(PointerEventData& /*eventData*/) {
    onPointerDown.Invoke();
}

}  // namespace by
