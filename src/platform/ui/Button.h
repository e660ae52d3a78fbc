#pragma once
#include <memory>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace by {

// A widget that runs its click listeners when tapped or clicked: pressed and released on it,
// without dragging in between, while it is interactable; or, while selected, by a submit key.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    Button() = default;
    // A copy keeps the looks; listeners added at run time stay with the original.
    Button(const Button& o) : Selectable(o), IPointerClickHandler(o), ISubmitHandler(o) {}

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
