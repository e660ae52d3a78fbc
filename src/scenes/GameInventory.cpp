/*
 * Parses the block catalogue once and builds two sets of inventory boxes from it: the palette's
 * scrolling grid and the six-slot bar. There is a single bar, built under the running panel's
 * place; the open and close buttons switch the panel and tell ManageUI which of the two places the
 * bar belongs to. BuildInventory is the entry: it needs core.uvfile filled beforehand, and it
 * hands the bar to ManageUI and the slots and highlight to DesktopBuilding.
 */
#include "scenes/GameInventory.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/EditingSettings.h"
#include "scenes/ObjectCatalogue.h"
#include "ui/DesktopBuilding.h"
#include "ui/InventoryBox.h"
#include "ui/InventoryItem.h"
#include "ui/InventoryManager.h"
#include "ui/ManageUI.h"
#include "ui/StayOnTop.h"
#include "world/BlockCatalogue.h"
#include "world/GameCore.h"

namespace by {

namespace {

namespace es = editing_settings;

constexpr float kBox = 84.0f;   // a box, thumb-sized
constexpr float kItem = 60.0f;  // the block's picture inside it
constexpr float kGap = 10.0f;
constexpr int kColumns = 5;  // the palette's numbering counts five boxes a row
// Also the number of names read from es::bar_blocks, which must hold at least this many.
constexpr int kSlots = 6;
constexpr float kHeading = 56.0f;

// A box with its rounded background; an item goes in its middle.
InventoryBox* MakeBox(Transform* parent, const std::string& name, Vector2 at) {
    Image* bg = UiBuilder::MakePanel(parent, name, Place::At({0, 1}, at, {kBox, kBox}),
                                     Style::kPanelRaised);
    // With the pivot in the middle, the position given is the box's centre, measured from the
    // parent's top left corner. Callers therefore add half a box: the third column's centre is at
    // 42 + 2 * 94 = 230.
    bg->rectTransform()->SetPivot({0.5f, 0.5f});
    bg->rectTransform()->SetAnchoredPosition(at);
    return bg->gameObject().AddComponent<InventoryBox>();
}

// The picture starts without a texture. For a block, num is its index in the catalogue's names;
// for a standalone item it is the object's number, counted from 1.
InventoryItem* MakeItem(InventoryBox& box, int num) {
    Image* img = UiBuilder::MakeImage(&box.transform(), "item",
                                      Place::At({0.5f, 0.5f}, {0, 0}, {kItem, kItem}), nullptr);
    auto* item = img->gameObject().AddComponent<InventoryItem>();
    item->num = num;
    return item;
}

// The scene is built before the world's core reads its catalogue, so the interface reads the
// same text for the palette's size and the bar's blocks.
void BuildPalette(const BlockCatalogue& catalogue, int objects, ManageUI& ui,
                  Transform& inventoryPanel) {
    const int blocks = static_cast<int>(catalogue.names.size());
    // The name at index 0 gets no box, so 12 names make 11 blocks and (11 + 4) / 5 = 3 rows. An
    // empty catalogue would give 0, which the max raises to one row.
    const int rows = std::max(1, (blocks - 1 + kColumns - 1) / kColumns);
    const float width = kColumns * kBox + (kColumns - 1) * kGap + 2 * Style::kPadding;
    Image* panel = UiBuilder::MakePanel(&inventoryPanel, "palette",
                                        Place::At({0.5f, 1}, {0, -24}, {width, 520}));
    Transform* p = &panel->transform();
    UiBuilder::MakeText(p, "title", Place::Band(1, 64, 0), "Inventory", Style::kFontTitle * 0.8f);
    Button* close =
        UiBuilder::MakeButton(p, "btn_close_inventory", Place::At({1, 1}, {-12, -8}, {56, 56}), "",
                              Icon::Close, Style::kSecondary);
    // The listener outlives this call, so it captures a plain pointer by value; the ManageUI must
    // live as long as the button can be clicked.
    ManageUI* u = &ui;
    close->onClick.AddListener([u] {
        u->SetInventoryBarTransform(0);
        u->SetPanel("pnl_running");
    });

    ScrollRect* scroll = UiBuilder::MakeScrollView(
        p, "palette_scroll", Place::Fill(Style::kPadding, Style::kPadding, Style::kPadding, 70));
    RectTransform* content = scroll->content;
    const float step = kBox + kGap;
    // Below the blocks, a heading and the placeable things: each box in a holder named after
    // the object's number.
    const int objectRows = (objects + kColumns - 1) / kColumns;
    // Three block rows put the objects at 3 * 94 + 56 = 338 below the top.
    const float objectsTop = rows * step + kHeading;
    // The scroll range has to be set by hand from the rows. The last row needs no gap after it:
    // seven objects in two rows below 338 give 338 + 188 - 10 = 516.
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                       objectsTop + objectRows * step - kGap);
    if (objects > 0)
        UiBuilder::MakeText(
            &content->transform(), "objects_title",
            Place::At({0, 1}, {0, -rows * step}, {width - 2 * Style::kPadding, kHeading}),
            "Objects, people and cars", Style::kFontButton, TextAnchor::MiddleLeft);
    for (int n = 1; n <= objects; ++n) {
        // Numbers count from 1, rows and columns from 0: object 7 gives r = 1, c = 1, the second
        // box of the second row.
        int r = (n - 1) / kColumns, c = (n - 1) % kColumns;
        RectTransform* holder = UiBuilder::MakeElement(
            &content->transform(), "object " + std::to_string(n),
            Place::At({0, 1}, {c * step, -(objectsTop + r * step)}, {kBox, kBox}));
        InventoryBox* box = MakeBox(&holder->transform(), "box", {kBox * 0.5f, -kBox * 0.5f});
        box->generate = true;
        MakeItem(*box, n)->standalone = true;  // pictured and numbered when it starts
    }
    for (int r = 1; r <= rows; ++r) {
        RectTransform* row = UiBuilder::MakeElement(
            &content->transform(), "row " + std::to_string(r),
            Place::At({0, 1}, {0, -(r - 1) * step}, {width - 2 * Style::kPadding, kBox}));
        // Each row gets all five boxes, even when the blocks run out: 11 blocks still make 15
        // boxes.
        for (int c = 1; c <= kColumns; ++c) {
            InventoryBox* box = MakeBox(&row->transform(), "box " + std::to_string(c),
                                        {kBox * 0.5f + (c - 1) * step, -kBox * 0.5f});
            box->generate = true;
            MakeItem(*box, 1);  // numbered from the names when it starts
        }
    }
}

// What BuildBar hands back for wiring. The slots run from left to right and number exactly kSlots,
// with or without an item.
struct Bar {
    Transform* bar = nullptr;
    std::vector<InventoryBox*> slots;
    RectTransform* highlight = nullptr;
};

Bar BuildBar(Transform& place, const BlockCatalogue& catalogue) {
    const float width = kSlots * kBox + (kSlots - 1) * kGap;
    Bar out;
    // The bar is 554 wide and its place only 10, but both are anchored at their parent's middle,
    // so the bar stays centred on the panel and spills over evenly.
    RectTransform* bar = UiBuilder::MakeElement(&place, "inventory_bar",
                                                Place::At({0.5f, 0}, {0, 0}, {width, kBox}));
    out.bar = &bar->transform();
    // Behind the slots and a little larger: the chosen slot glows at its edges.
    Image* glow =
        UiBuilder::MakePanel(out.bar, "bar_selection",
                             Place::At({0, 1}, {0, 0}, {kBox + 12, kBox + 12}), Style::kAccent);
    glow->rectTransform()->SetPivot({0.5f, 0.5f});
    // The glow reaches 6 units beyond a slot on each side; it must not take the pointer from the
    // slots or from what lies behind that rim.
    glow->raycastTarget = false;
    out.highlight = glow->rectTransform();
    for (int i = 0; i < kSlots; ++i) {
        InventoryBox* slot = MakeBox(out.bar, "slot " + std::to_string(i + 1),
                                     {kBox * 0.5f + i * (kBox + kGap), -kBox * 0.5f});
        slot->is_bottom_stripe = true;
        slot->index = i;
        const auto& names = catalogue.names;
        // Blocks are chosen by name, so reordering the catalogue doesn't change the bar. A name
        // that is not found, or found at index 0, leaves its slot empty.
        auto it = std::find(names.begin(), names.end(), es::bar_blocks[static_cast<size_t>(i)]);
        if (it != names.begin() && it != names.end())
            MakeItem(*slot, static_cast<int>(it - names.begin()));
        // Empty slots are added too, which keeps a slot's place in the list equal to its index.
        out.slots.push_back(slot);
    }
    return out;
}

}  // namespace

void BuildInventory(GameCore& core, ManageUI& ui, Transform& canvas, Transform& runningPanel,
                    Transform& inventoryPanel) {
    auto* manager = canvas.gameObject().AddComponent<InventoryManager>();

    // Where the bar hangs: the same spot at the bottom of the running game and of the palette.
    auto barPlace = [](Transform& panel, const char* name) {
        RectTransform* place = UiBuilder::MakeElement(
            &panel, name, Place::At({0.5f, 0}, {0, es::bar_lift}, {10, kBox}));
        place->gameObject().AddComponent<StayOnTop>();
        return &place->transform();
    };
    Transform* runningPlace = barPlace(runningPanel, "bar_place_running");
    Transform* inventoryPlace = barPlace(inventoryPanel, "bar_place_inventory");
    BlockCatalogue catalogue = ParseBlockCatalogue(core.uvfile);
    BuildPalette(catalogue, static_cast<int>(object_catalogue::kItems.size()), ui, inventoryPanel);
    Bar bar = BuildBar(*runningPlace, catalogue);
    ui.inventory_bar = bar.bar;
    // Keep this order: the close button passes 0 to go with the running panel, the open button 1
    // to go with the inventory panel.
    ui.inventory_bar_parents = {runningPlace, inventoryPlace};

    auto* desktop = canvas.gameObject().AddComponent<DesktopBuilding>();
    desktop->slots = bar.slots;
    desktop->highlight = bar.highlight;

    ManageUI* u = &ui;
    const float side = Style::kIconButton * 0.8f;
    Button* open = UiBuilder::MakeButton(&runningPanel, "btn_inventory",
                                         Place::At({1, 1}, es::inventory_button, {side, side}), "",
                                         Icon::Inventory, Style::kControl);
    open->gameObject().AddComponent<StayOnTop>();
    open->onClick.AddListener([u] {
        u->SetPanel("pnl_inventory");
        u->SetInventoryBarTransform(1);
    });

    // Dragged items hang here, in front of every panel.
    RectTransform* anchor = UiBuilder::MakeElement(&canvas, "drag_anchor", Place::Fill());
    // The anchor is created last, after the canvas's panels, since later siblings are drawn over
    // earlier ones.
    manager->drag_anchor = &anchor->transform();
}

}  // namespace by
