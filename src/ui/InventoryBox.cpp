/*
 * Treats whichever item is parented under the box as its content. Item searches the children on
 * each call, so reparenting alone moves an item.
 */
#include "ui/InventoryBox.h"

#include "editing/MyBuilder.h"
#include "platform/core/GameObject.h"
#include "ui/InventoryItem.h"
#include "ui/InventoryManager.h"

namespace by {

void InventoryBox::Start() {
    if (!is_bottom_stripe || index < 0 || index >= 6) return;
    InventoryItem* item = Item();
    if (item && MyBuilder::instance)
        MyBuilder::instance->block_nums[static_cast<size_t>(index)] = item->num;
}

InventoryItem* InventoryBox::Item() const {
    for (int i = 0; i < transform().childCount(); ++i) {
        GameObject& child = transform().GetChild(i)->gameObject();
        // A destroyed child may still be listed; skipping it lets the box count as empty.
        if (child.destroyed()) continue;
        if (auto* item = child.GetComponent<InventoryItem>()) return item;
    }
    return nullptr;
}

void InventoryBox::OnPointerEnter(PointerEventData&) {
    if (InventoryManager::instance) InventoryManager::instance->hovering_over_box = this;
}

void InventoryBox::OnPointerExit(PointerEventData&) {
    // The next box may already have registered itself, so only this box's own entry is cleared.
    if (InventoryManager::instance && InventoryManager::instance->hovering_over_box == this)
        InventoryManager::instance->hovering_over_box = nullptr;
}

}  // namespace by
