/*
 * Works the inventory and the building controls through injected mouse, touch, keyboard and
 * gamepad input, then checks the items in the boxes, the blocks in the world and the builder's
 * state. PaletteBox and Slot find boxes by object name, Centre turns them into screen points, and
 * Drag and Tap take the pointer there frame by frame. Since boxes are hit by position, their panel
 * must be shown and have had its frames before any point is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/EditingFixture.h"
#include "ui/DesktopBuilding.h"
#include "ui/InventoryBox.h"
#include "ui/InventoryItem.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

// The layer resting on the ground: a block placed on the top face of a ground block lands at this
// height.
constexpr int kTop = PlayerWorldTest::kGround + 1;

class InventoryTest : public EditingTest {
  protected:
    void SetUp() override {
        EditingTest::SetUp();
        ASSERT_NE(ui, nullptr);
    }
    // Rows and boxes are both named from 1. The search stays within one row because every row has
    // its own "box 1", "box 2" and so on. Null means that the row or the box was not found.
    InventoryBox* PaletteBox(int row, int col) {
        GameObject* r = GameObject::Find("row " + std::to_string(row));
        if (!r) return nullptr;
        for (int i = 0; i < r->transform().childCount(); ++i) {
            GameObject& b = r->transform().GetChild(i)->gameObject();
            if (b.name() == "box " + std::to_string(col)) return b.GetComponent<InventoryBox>();
        }
        return nullptr;
    }
    // Takes an index from 0 while the names count from 1: Slot(5) is the object "slot 6".
    InventoryBox* Slot(int index) {
        GameObject* go = GameObject::Find("slot " + std::to_string(index + 1));
        return go ? go->GetComponent<InventoryBox>() : nullptr;
    }
    // The object must have a RectTransform; the result of the lookup is used unchecked.
    static Vector2 Centre(const Component& c) {
        return c.gameObject().GetComponent<RectTransform>()->screenRect().center();
    }
    void OpenInventory() {
        ui->SetPanel("pnl_inventory");
        // The bar is moved by a call of its own, here to place 1, the one used with the inventory.
        // The frames after it come before any test reads a position.
        ui->SetInventoryBarTransform(1);
        Frames(2);
    }
    // A press, a drag in small steps and a release, as a hand makes it.
    void Drag(Vector2 from, Vector2 to) {
        Input::InjectMouseMove(from);
        Frames(1);
        Input::InjectMouseButton(0, true);
        Frames(1);
        // Moves in eighths of the way, a frame each, so every position is seen: i = 4 is halfway
        // and i = 8 reaches the target before the button goes up.
        for (int i = 1; i <= 8; ++i) {
            Input::InjectMouseMove(from + (to - from) * (i / 8.0f));
            Frames(1);
        }
        Input::InjectMouseButton(0, false);
        Frames(2);
    }
    // The pointer stays still between press and release, which is what sets a tap apart from a
    // drag.
    void Tap(Vector2 at) {
        Input::InjectMouseMove(at);
        Frames(1);
        Input::InjectMouseButton(0, true);
        Frames(1);
        Input::InjectMouseButton(0, false);
        Frames(2);
    }
    // Gives -1 for a missing box and for an empty one alike. Block ids start at 0, so -1 cannot be
    // mistaken for a block.
    int NumIn(InventoryBox* box) {
        InventoryItem* item = box ? box->Item() : nullptr;
        return item ? item->num : -1;
    }
};

TEST_F(InventoryTest, PaletteBoxesNumberTheirBlocksFromTheNames) {
    OpenInventory();
    const int blocks = static_cast<int>(core->block_names.size());  // 50: ids 0 to 49
    ASSERT_EQ(blocks, 50);
    struct Case {
        int row, col, num;
    };
    // With five boxes to a row the number is (row - 1) * 5 + col: row 3, box 2 gives 12 and row
    // 10, box 4 gives 49. Row 10, box 5 would be 50, past the last id, so that box exists but is
    // empty.
    for (Case c : {Case{1, 1, 1}, Case{1, 5, 5}, Case{2, 5, 10}, Case{3, 2, 12}, Case{10, 4, 49},
                   Case{10, 5, -1}}) {
        InventoryBox* box = PaletteBox(c.row, c.col);
        ASSERT_NE(box, nullptr) << c.row << " " << c.col;
        EXPECT_EQ(NumIn(box), c.num) << c.row << " " << c.col;
    }
    EXPECT_FALSE(PaletteBox(10, 5)->generate);
    // The picture is the block's atlas cell.
    InventoryItem* bricks = PaletteBox(2, 2)->Item();
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->num, core->GetBlockIndex("bricks"));
    // A cell is a sixteenth of the atlas wide, and a left edge at 7/16 puts bricks in column 7,
    // counted from 0.
    EXPECT_FLOAT_EQ(bricks->size, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(bricks->uvxmin, 7.0f / 16.0f);
}

TEST_F(InventoryTest, DraggingFromThePaletteFillsAnEmptySlotAndThePaletteRefills) {
    OpenInventory();
    // Whatever this slot holds is dragged out first, so that the drop below has an empty target.
    InventoryBox* last = Slot(5);
    Drag(Centre(*last), {640, 700});  // off every box: the item goes
    Frames(1);
    EXPECT_EQ(last->Item(), nullptr);

    InventoryBox* stone = PaletteBox(1, 4);
    Drag(Centre(*stone), Centre(*last));
    EXPECT_EQ(NumIn(last), core->GetBlockIndex("stone"));
    Frames(1);
    EXPECT_EQ(NumIn(stone), core->GetBlockIndex("stone"));  // a copy took its place
}

TEST_F(InventoryTest, AFingerDragsAsTheMouseDoes) {
    OpenInventory();
    Drag(Centre(*Slot(5)), {640, 700});
    Frames(1);
    Vector2 from = Centre(*PaletteBox(3, 2)), to = Centre(*Slot(5));
    // The same finger id, 3, has to run through all three phases for them to form one touch.
    Input::InjectTouch(3, TouchPhase::Began, from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
        Input::InjectTouch(3, TouchPhase::Moved, from + (to - from) * (i / 8.0f));
        Frames(1);
    }
    Input::InjectTouch(3, TouchPhase::Ended, to);
    Frames(2);
    // Row 3, box 2 holds (3 - 1) * 5 + 2 = 12. The palette box shows it again because it refills
    // after a touch drag as well.
    EXPECT_EQ(NumIn(Slot(5)), 12);
    EXPECT_EQ(NumIn(PaletteBox(3, 2)), 12);
}

TEST_F(InventoryTest, BarItemsMoveToEmptySlotsAndSpringBackFromFullOnes) {
    OpenInventory();
    Drag(Centre(*Slot(5)), {640, 700});
    Frames(1);
    int first = NumIn(Slot(0));
    Drag(Centre(*Slot(0)), Centre(*Slot(1)));  // full: back where it was
    EXPECT_EQ(NumIn(Slot(0)), first);
    Drag(Centre(*Slot(0)), Centre(*Slot(5)));  // empty: moves
    EXPECT_EQ(NumIn(Slot(5)), first);
    // A move within the bar leaves its source empty, unlike a drag out of the palette, where a
    // copy fills the gap.
    EXPECT_EQ(Slot(0)->Item(), nullptr);
}

TEST_F(InventoryTest, OnlyADropInEditModeTellsTheBuildersKeys) {
    OpenInventory();
    Drag(Centre(*Slot(2)), {640, 700});
    Frames(1);
    // The builder keeps its own block number per slot. The first drop changes the slot's item but
    // must leave this number alone.
    int before = builder->block_nums[2];
    Drag(Centre(*PaletteBox(2, 2)), Centre(*Slot(2)));  // bricks, edit mode off
    EXPECT_EQ(builder->block_nums[2], before);
    // The slot is emptied again, because an item dropped on a full slot springs back and the
    // second drop would prove nothing.
    Drag(Centre(*Slot(2)), {640, 700});
    Frames(1);
    builder->ToggleEditMode();
    Drag(Centre(*PaletteBox(2, 2)), Centre(*Slot(2)));
    EXPECT_EQ(builder->block_nums[2], core->GetBlockIndex("bricks"));
}

TEST_F(InventoryTest, ATapPlacesTheBlockOnlyWhileTheRunningGameIsShown) {
    // The second argument is the face's direction: {0, 1, 0} is the top of the ground block, so a
    // placed block appears at (12, kTop, 15).
    AimAtFace({12, kGround, 15}, {0, 1, 0});
    OpenInventory();
    int planks = NumIn(Slot(2));
    ASSERT_EQ(planks, core->GetBlockIndex("planks"));
    // Comparing the number of change records catches a block placed at any position, not just at
    // the aimed one.
    size_t records = editor->changes.size();
    Tap(Centre(*Slot(2)));
    EXPECT_EQ(editor->changes.size(), records);  // nothing placed anywhere
    EXPECT_EQ(NumIn(Slot(2)), planks);           // and the item stays in its slot

    // Both the bar's place and the panel change here; the same tap on the same slot now builds.
    ui->SetInventoryBarTransform(0);
    ui->SetPanel("pnl_running");
    Frames(1);
    Tap(Centre(*Slot(2)));
    EXPECT_EQ(BlockAt(12, kTop, 15), planks);
    EXPECT_EQ(editor->current_block, planks);

    // A press that turned into a drag is no tap, even when dropped back on its slot.
    AimAtFace({13, kGround, 15}, {0, 1, 0});
    Vector2 c = Centre(*Slot(2));
    Drag(c, c + Vector2(0, 40));
    Drag(c + Vector2(0, 40), c);
    // Nothing was placed in this column before, so a tap wrongly seen in either drag would leave
    // planks here instead of 0.
    EXPECT_EQ(BlockAt(13, kTop, 15), 0);
}

TEST_F(InventoryTest, ATapWithBothCornersSetFillsTheBox) {
    ui->SetPanel("pnl_running");
    // The corners are set directly, with stage 2 meaning that both are known. They are inclusive:
    // x 10 to 11 and z 10 to 11 in one layer make four blocks.
    builder->aim1 = {10, kTop, 10};
    builder->aim2 = {11, kTop, 11};
    builder->aim_stage = 2;
    Frames(1);
    Tap(Centre(*Slot(1)));
    for (int x = 10; x <= 11; ++x)
        for (int z = 10; z <= 11; ++z) EXPECT_EQ(BlockAt(x, kTop, z), core->GetBlockIndex("stone"));
    // Filling the box uses up the corners, so the stage is back at 0.
    EXPECT_EQ(builder->aim_stage, 0);
}

TEST_F(InventoryTest, WithTheMouseCapturedTheButtonsBuildWithTheChosenSlot) {
    DesktopBuilding* desktop = FindObjectOfType<DesktopBuilding>();
    ASSERT_NE(desktop, nullptr);
    ui->SetPanel("pnl_running");
    // Number keys count from 1 and selected counts from 0, so key 4 chooses slot 3. The scroll by
    // -1 below goes on to slot 4.
    Press(KeyCode::Alpha4);
    EXPECT_EQ(desktop->selected, 3);
    Input::InjectScroll({0, -1});
    Frames(1);
    EXPECT_EQ(desktop->selected, 4);
    Press(KeyCode::Alpha2);  // stone

    AimAtFace({12, kGround, 15}, {0, 1, 0});
    // With the cursor locked the mouse buttons act on the aimed block: 1 places, 2 picks and 0
    // breaks.
    Input::SetCursorLocked(true);
    Input::InjectMouseButton(1, true);
    Frames(1);
    Input::InjectMouseButton(1, false);
    Frames(1);
    EXPECT_EQ(BlockAt(12, kTop, 15), core->GetBlockIndex("stone"));

    // The middle button picks the aimed block into the chosen slot.
    SetBlock(13, kTop, 15, "gold");
    AimAtFace({13, kTop, 15}, {0, 0, -1});
    Input::InjectMouseButton(2, true);
    Frames(1);
    Input::InjectMouseButton(2, false);
    Frames(1);
    // Slot 1 is still the chosen one from key 2, so the gold takes the place of its stone.
    EXPECT_EQ(NumIn(Slot(1)), core->GetBlockIndex("gold"));

    // The aim has not moved since the pick, so this breaks the gold block.
    Input::InjectMouseButton(0, true);
    Frames(1);
    Input::InjectMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(BlockAt(13, kTop, 15), 0);

    // Control stays down across both presses: Z brings the broken gold back, and Y takes it away
    // again.
    Input::InjectKey(KeyCode::LeftControl, true);
    Press(KeyCode::Z);
    EXPECT_EQ(BlockAt(13, kTop, 15), core->GetBlockIndex("gold"));
    Press(KeyCode::Y);
    EXPECT_EQ(BlockAt(13, kTop, 15), 0);
    Input::InjectKey(KeyCode::LeftControl, false);
    Input::SetCursorLocked(false);
}

TEST_F(InventoryTest, ObjectItemsNumberFromTheirHoldersAndATapPlacesTheThing) {
    OpenInventory();
    ASSERT_NE(ObjectManager::instance, nullptr);
    const int farmer = 9;  // the catalogue's ninth: the first character
    GameObject* holder = GameObject::Find("object " + std::to_string(farmer));
    ASSERT_NE(holder, nullptr);
    InventoryBox* box = holder->GetComponentInChildren<InventoryBox>();
    ASSERT_NE(box, nullptr);
    InventoryItem* item = box->Item();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->standalone);
    EXPECT_EQ(item->num, farmer);
    EXPECT_TRUE(item->npc);
    // Past the catalogue there is no holder at all.
    EXPECT_EQ(GameObject::Find("object 15"), nullptr);

    // Into the bar's free slot, then a tap in the running game places a farmer at the aim.
    auto* scroll = FindObjectOfType<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The holder may lie outside the visible part of the list, where a press at its centre would
    // miss it. The point is read only after the scroll has had its frames.
    scroll->ScrollIntoView(*holder->GetComponent<RectTransform>());
    Frames(2);
    ASSERT_EQ(Slot(5)->Item(), nullptr);
    Drag(Centre(*item), Centre(*Slot(5)));
    ASSERT_EQ(NumIn(Slot(5)), farmer);
    ui->SetInventoryBarTransform(0);
    ui->SetPanel("pnl_running");
    AimAtFace({12, kGround, 15}, {0, 1, 0});
    // Counted beforehand so that characters already in the scene do not matter; the tap must add
    // exactly one.
    size_t before = GameObject::FindGameObjectsWithTag("NPC").size();
    Tap(Centre(*Slot(5)));
    std::vector<GameObject*> placed = GameObject::FindGameObjectsWithTag("NPC");
    ASSERT_EQ(placed.size(), before + 1);
    // Relies on the tag search listing the newest object last.
    EXPECT_EQ(placed.back()->name(), "farmer(Clone)");
    EXPECT_NEAR(placed.back()->transform().position().x, 12.0f, 0.1f);  // it walks off at once
}

TEST_F(InventoryTest, AGamepadsTriggersPlaceAndBreakAtTheCrosshair) {
    ui->SetPanel("pnl_running");
    Press(KeyCode::Alpha3);  // planks
    AimAtFace({12, kGround, 15}, {0, 1, 0});
    // The pad is connected before its triggers are used: the right one places the chosen block and
    // the left one breaks the aimed block.
    Input::InjectGamepadConnected(0, "pad");
    Input::InjectGamepadButton(KeyCode::GamepadRightTrigger, true);
    Frames(1);
    Input::InjectGamepadButton(KeyCode::GamepadRightTrigger, false);
    Frames(1);
    EXPECT_EQ(BlockAt(12, kTop, 15), core->GetBlockIndex("planks"));
    // The aim moves from the ground to a side of the new block, since breaking from the old aim
    // would not be aimed at the planks.
    AimAtFace({12, kTop, 15}, {0, 0, -1});
    Input::InjectGamepadButton(KeyCode::GamepadLeftTrigger, true);
    Frames(1);
    Input::InjectGamepadButton(KeyCode::GamepadLeftTrigger, false);
    Frames(1);
    EXPECT_EQ(BlockAt(12, kTop, 15), 0);
}

}  // namespace
}  // namespace by::test
