/*
 * Registers itself at Start; when destroyed, clears only its own registration.
 */
#include "ui/InventoryManager.h"

namespace by {

void InventoryManager::Start() {
    instance = this;
}

void InventoryManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace by
