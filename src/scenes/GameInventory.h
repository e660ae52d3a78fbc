#pragma once

namespace by {

class GameCore;
class ManageUI;
class Transform;

// The inventory: the bar of six slots (in the running game and under the palette), the
// palette of every block in a scroll view on the inventory panel, the button that opens it,
// dragging between them, and the desktop's slot choice and mouse building.
void BuildInventory(GameCore& core, ManageUI& ui, Transform& canvas, Transform& runningPanel,
                    Transform& inventoryPanel);

}  // namespace by
