#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace by {

// Runs its listeners when a pointer goes down on its object: binds a toggle's operation to
// the same press that flips the toggle's look, so the two never disagree.
class PointerDownTrigger : public Component, public IPointerDownHandler {
  public:
    UiEvent<> onPointerDown;

    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace by
