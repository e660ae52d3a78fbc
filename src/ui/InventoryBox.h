#pragma once

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class InventoryItem;

// A box of the inventory that holds at most one item: a palette box, which numbers its item
// from the names and refills itself when emptied, or a slot of the bar, whose item also tells
// the builder's number keys which block to build.
class InventoryBox : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    bool generate = false;
    int index = 0;
    bool is_bottom_stripe = false;

    void Start() override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // The item resting in this box, or null.
    InventoryItem* Item() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
