/*
 * Carries an item from its numbering at Start through press, drag and release. Pressing records
 * the home box in generator_transform and hangs the item under the manager's drag_anchor;
 * releasing picks the new parent from hovering_over_box and refills a palette box left empty. A
 * click then places the block or object, unless the pointer dragged. The parent transform decides
 * which box owns the item, so the order of reparenting and Item() checks matters.
 */
#include "ui/InventoryItem.h"

#include <string>

#include "editing/AddDelCubes.h"
#include "editing/MyBuilder.h"
#include "editing/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/InventoryBox.h"
#include "ui/InventoryManager.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by {

namespace {

// The number left in a name once every character but the digits is gone ("row 12" gives 12;
// no digits give 0).
int DigitsOf(const std::string& name) {
    long n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') continue;
        n = n * 10 + (c - '0');
        // The cap also keeps the sum in NumberFromNames within int: at most 1000000 * 5 + 1000000
        // - 5.
        if (n > 1000000) return 1000000;  // no palette is that long
    }
    return static_cast<int>(n);
}

InventoryBox* BoxOf(Transform* t) {
    return t ? t->gameObject().GetComponent<InventoryBox>() : nullptr;
}

}  // namespace

// rt is left null for the copy's own Start to fetch, since the original's would move the wrong
// object. The atlas fields are worked out again by SetUV.
std::unique_ptr<Component> InventoryItem::Clone() const {
    auto copy = std::make_unique<InventoryItem>();
    copy->num = num;
    copy->standalone = standalone;
    copy->generator_transform = generator_transform;
    copy->startPos = startPos;
    return copy;
}

void InventoryItem::Start() {
    rt = gameObject().GetComponent<RectTransform>();
    // Wherever the item stands now becomes the place it returns to after each release.
    if (rt) startPos = rt->anchoredPosition();
    if (!standalone) {
        SetUV();
        if (auto* image = gameObject().GetComponent<Image>()) {
            GameCore* core = GameCore::instance;
            if (core && core->inventory_material)
                image->texture = core->inventory_material->mainTexture;
        }
    }
    InventoryBox* box = BoxOf(transform().parent());
    if (!box || !box->generate) return;
    bool named = standalone ? NumberObjectFromNames() : NumberFromNames();
    if (!named) {
        // Cleared along with the item, so the box no longer counts as one to refill.
        box->generate = false;
        Destroy(&gameObject());
    }
}

bool InventoryItem::NumberObjectFromNames() {
    Transform* box = transform().parent();
    Transform* holder = box ? box->parent() : nullptr;
    ObjectManager* objects = ObjectManager::instance;
    if (!holder || !objects) return false;
    int n = DigitsOf(holder->gameObject().name());
    if (!objects->isStandalone(n)) return false;
    // Numbers start at 1 and the list at 0, so n = 1 is the first entry.
    const ObjectManager::Entry& entry = objects->standalone_objects[static_cast<size_t>(n - 1)];
    if (auto* image = gameObject().GetComponent<Image>()) {
        image->texture = entry.img;
        image->uvRect = Rect(0, 0, 1, 1);
    }
    num = n;
    npc = entry.npc;
    return true;
}

bool InventoryItem::NumberFromNames() {
    Transform* box = transform().parent();
    Transform* row = box ? box->parent() : nullptr;
    if (!box || !row) return false;
    // Five boxes to a row, both counted from 1: row 2, box 3 gives 2 * 5 + 3 - 5 = 8. Names
    // without digits give -5, which the range check rejects.
    num = DigitsOf(row->gameObject().name()) * 5 + DigitsOf(box->gameObject().name()) - 5;
    if (num < 0 || num >= static_cast<int>(GameCore::uvtables.size())) return false;
    // Start showed the cell of the old num, so the picture is set again.
    SetUV();
    return true;
}

void InventoryItem::SetUV() {
    if (standalone) return;
    GameCore* core = GameCore::instance;
    if (num < 0 || num >= static_cast<int>(GameCore::uvtables.size())) return;
    const auto& row = GameCore::uvtables[static_cast<size_t>(num)];
    uvx = row[0];
    uvy = row[1];
    // Without a usable uvsize the whole texture counts as one cell. With uvsize 16 and a row of
    // {3, 2}, size is 0.0625 and the corner is (0.1875, 0.125).
    int cells = core && core->uvsize > 0 ? core->uvsize : 1;
    size = 1.0f / static_cast<float>(cells);
    uvxmin = size * static_cast<float>(uvx);
    uvymin = size * static_cast<float>(uvy);
    r = Rect(uvxmin, uvymin, size, size);
    if (auto* image = gameObject().GetComponent<Image>()) image->uvRect = r;
}

void InventoryItem::FollowPointer(Vector2 screen) {
    if (!rt) return;
    RectTransform* parent = rt->parentRect();
    if (!parent) return;
    Vector2 local;
    if (!parent->TryScreenToLocal(screen, local)) return;
    // The item hangs from the middle of its parent: its anchored position is measured from
    // there.
    Rect pr = parent->rect();
    rt->SetAnchoredPosition(local - pr.center());
}

void InventoryItem::OnPointerDown(PointerEventData&) {
    InventoryManager* manager = InventoryManager::instance;
    if (!manager || !manager->drag_anchor) return;
    manager->curr_drag_item = &gameObject();
    // Must be read before SetParent below replaces the parent; OnPointerUp needs it to spring back
    // and to refill.
    generator_transform = transform().parent();
    drag = false;
    transform().SetParent(manager->drag_anchor, true);
}

void InventoryItem::OnDrag(PointerEventData& eventData) {
    // The dragged picture lies under the pointer and would otherwise catch the raycasts meant for
    // the boxes beneath.
    if (auto* image = gameObject().GetComponent<Image>()) image->raycastTarget = false;
    FollowPointer(eventData.position);
    drag = true;
}

void InventoryItem::OnPointerUp(PointerEventData&) {
    InventoryManager* manager = InventoryManager::instance;
    if (auto* image = gameObject().GetComponent<Image>()) image->raycastTarget = true;
    if (!manager || manager->curr_drag_item != &gameObject()) return;
    InventoryBox* target = manager->hovering_over_box;
    // Released where it was pressed, without a drag: back into its own box, whatever the
    // pointer's hover says now that the item hangs elsewhere.
    if (!drag) target = BoxOf(generator_transform);
    // The press took the item out of its box, so its own box tests as empty here and a plain tap
    // puts it back.
    if (target && !target->Item()) {
        transform().SetParent(&target->transform(), false);
        MyBuilder* builder = MyBuilder::instance;
        // Only bar slots 0 to 5 have a number key, and the builder learns of the change only in
        // edit mode.
        if (target->is_bottom_stripe && builder && builder->edit_mode && target->index >= 0 &&
            target->index < 6)
            builder->block_nums[static_cast<size_t>(target->index)] = num;
    } else if (!target) {
        destroy = true;
        Destroy(&gameObject());
    } else {
        transform().SetParent(generator_transform, false);
    }
    if (rt) {
        rt->SetAnchoredPosition(startPos);
        transform().SetLocalScale({1, 1, 1});
    }
    manager->curr_drag_item = nullptr;

    // A palette box never stays empty.
    InventoryBox* home = BoxOf(generator_transform);
    // Checked after the move: an item that went back home fills the box again and no copy is made.
    if (home && home->generate && !home->Item()) {
        GameObject* copy = Instantiate(gameObject(), generator_transform, false);
        if (copy) {
            copy->SetName(gameObject().name());
            if (auto* place = copy->GetComponent<RectTransform>())
                place->SetAnchoredPosition(startPos);
            copy->transform().SetLocalScale({1, 1, 1});
            if (auto* image = copy->GetComponent<Image>()) image->raycastTarget = true;
        }
    }
}

void InventoryItem::OnPointerClick(PointerEventData&) {
    ManageUI* ui = FindObjectOfType<ManageUI>();
    // drag keeps its value after the release until the next press, so a click that ends a drag
    // places nothing.
    if (!ui || ui->curr_pnl != "pnl_running" || drag) return;
    AddDelCubes* editor = FindObjectOfType<AddDelCubes>();
    if (!editor) return;
    if (standalone) {
        npc ? editor->AddItemNPC(num) : editor->AddItem(num);
        return;
    }
    // Set before AddCube, which takes no id of its own.
    editor->current_block = num;
    MyBuilder* builder = MyBuilder::instance;
    if (builder && builder->aim_stage == 2)
        builder->BuildBox(num);
    else
        editor->AddCube();
}

}  // namespace by
