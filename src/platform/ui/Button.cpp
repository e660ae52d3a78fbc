#include "platform/ui/Button.h"

namespace by {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace by
