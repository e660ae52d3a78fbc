#pragma once
#include <memory>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace by {

// A widget that runs its click listeners when tapped or clicked: pressed and released on it,
// without dragging in between, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Button() = default;
    // A copy keeps the looks; listeners added at run time stay with the original.
    Button(const Button& o) : Selectable(o), IPointerClickHandler(o) {}

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
