#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace by {

class InventoryBox;
class ManageUI;
class RectTransform;

// Building with mouse and keyboard as block games do it, beside the touch path. While the
// running game is shown: keys 1 to 6 and the mouse wheel choose a slot of the inventory bar
// (keys 1 to 6 are the builder's while its edit mode is on); with the mouse captured for
// looking, the left button deletes the aimed block, the right button places the chosen slot's
// block (or fills the builder's box), the middle button picks the aimed block into the chosen
// slot; Ctrl+Z undoes and Ctrl+Y (or Ctrl+Shift+Z) redoes. A gamepad's right trigger places
// and its left trigger breaks at the crosshair.
class DesktopBuilding : public Component {
  public:
    std::vector<InventoryBox*> slots;    // the bar's slots, left to right
    RectTransform* highlight = nullptr;  // behind the slots, a frame around the chosen one
    int selected = 0;

    void Update() override;
    void LateUpdate() override;

    // The block id in the chosen slot; 0 when it is empty.
    int SelectedBlock() const;
    void Select(int slot);

  private:
    ManageUI* ui_ = nullptr;
    void PickAimedBlock();
    // The chosen slot's block at the aim, or into the builder's box when both corners are set.
    void PlaceSelected();
};

}  // namespace by
