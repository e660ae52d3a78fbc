#pragma once

#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

class GameObject;
class InventoryBox;
class Transform;

// The inventory's drag state: the one item being dragged, the place dragged items hang under
// (in front of every box), and the box under the pointer.
class InventoryManager : public Component {
  public:
    static inline InventoryManager* instance = nullptr;
    static inline const RunStateReset runStateReset{"InventoryManager", [] { instance = nullptr; }};
    GameObject* curr_drag_item = nullptr;
    Transform* drag_anchor = nullptr;
    InventoryBox* hovering_over_box = nullptr;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace by
