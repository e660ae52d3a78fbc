/*
 * Update turns input into calls on the AddDelCubes and MyBuilder instances, with the selected slot
 * as the link between them. Keys and wheel change selected through Select, SelectedBlock reads
 * that slot's item as a block id, and PlaceSelected hands the id on. PickAimedBlock goes the other
 * way and writes the id of the aimed block into the slot's item. LateUpdate moves the highlight
 * afterwards, so the frame shows the choice made in the same frame.
 */
#include "ui/DesktopBuilding.h"

#include <cmath>

#include "editing/AddDelCubes.h"
#include "editing/AimRay.h"
#include "editing/MyBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/InventoryBox.h"
#include "ui/InventoryItem.h"
#include "ui/ManageUI.h"
#include "world/Chunk.h"

namespace by {

namespace {

bool CtrlHeld() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}

bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace

// Wraps at both ends. With 6 slots, -1 gives -1 % 6 = -1, then (-1 + 6) % 6 = 5, while 6 gives 0.
// The second step is needed because % keeps the sign of a negative number.
void DesktopBuilding::Select(int slot) {
    int n = static_cast<int>(slots.size());
    if (n == 0) return;
    selected = ((slot % n) + n) % n;
}

int DesktopBuilding::SelectedBlock() const {
    if (selected < 0 || selected >= static_cast<int>(slots.size()) || !slots[selected]) return 0;
    InventoryItem* item = slots[static_cast<size_t>(selected)]->Item();
    // A standalone item's num counts placeable objects, not blocks, so it reads as an empty slot
    // here.
    return item && !item->standalone ? item->num : 0;
}

void DesktopBuilding::Update() {
    // Found once: a search of the scene every frame costs as much as a crowd of characters.
    if (!ui_) ui_ = FindObjectOfType<ManageUI>();
    ManageUI* ui = ui_;
    if (!ui || ui->curr_pnl != "pnl_running") return;
    AddDelCubes* editor = AddDelCubes::instance;
    MyBuilder* builder = MyBuilder::instance;
    bool editMode = builder && builder->edit_mode;

    // While Ctrl is down the rest of the input is skipped, so a shortcut cannot also choose a
    // slot, place or break.
    if (CtrlHeld()) {
        if (editor && Input::GetKeyDown(KeyCode::Z)) ShiftHeld() ? editor->Redo() : editor->Undo();
        if (editor && Input::GetKeyDown(KeyCode::Y)) editor->Redo();
        return;
    }
    if (!editMode) {
        static constexpr KeyCode kKeys[6] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                             KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
        for (int k = 0; k < 6; ++k)
            if (Input::GetKeyDown(kKeys[k])) Select(k);
    }
    float wheel = Input::mouseScrollDelta().y;
    // Scrolling up moves left along the bar, one slot a frame however large the delta is; Select
    // wraps the ends.
    if (wheel != 0.0f) Select(selected + (wheel > 0.0f ? -1 : 1));

    if (!editor) return;
    // A gamepad's triggers build at the crosshair whether or not the mouse is captured.
    bool place = Input::GetButtonDown("Place"), breaks = Input::GetButtonDown("Break");
    // The mouse buttons build only while the mouse looks about; a free pointer belongs to the
    // interface (and, in edit mode, to the builder's aim).
    if (Input::cursorLocked()) {
        place = place || Input::GetMouseButtonDown(1);
        breaks = breaks || Input::GetMouseButtonDown(0);
        if (Input::GetMouseButtonDown(2)) PickAimedBlock();
    }
    // Breaking at a placed object takes it away; at a block, breaks the block.
    if (breaks && !editor->RemoveAimedObject()) editor->DelCube();
    // Placing comes last: a block picked in this same frame is already in the slot and is the one
    // placed.
    if (place) PlaceSelected();
}

void DesktopBuilding::PlaceSelected() {
    AddDelCubes* editor = AddDelCubes::instance;
    MyBuilder* builder = MyBuilder::instance;
    int block = SelectedBlock();
    if (!editor || block <= 0) return;
    // AddCube takes no id, so the choice has to be in current_block before the call.
    editor->current_block = block;
    if (builder && builder->aim_stage == 2)
        builder->BuildBox(block);
    else
        editor->AddCube();
}

void DesktopBuilding::PickAimedBlock() {
    AddDelCubes* editor = AddDelCubes::instance;
    if (!editor || selected < 0 || selected >= static_cast<int>(slots.size())) return;
    RaycastHit hit;
    if (!AimRay::Cast(editor->img_crosshair, editor->ray_length, false, hit)) return;
    GameObject* go = hit.gameObject();
    Chunk* chunk = nullptr;
    if (go && go->CompareTag("Chunk")) chunk = go->GetComponent<Chunk>();
    // A transparent mesh hangs under its chunk's object, so the Chunk is looked up on the parent.
    if (go && go->CompareTag("ChunkTransparent") && go->transform().parent())
        chunk = go->transform().parent()->gameObject().GetComponent<Chunk>();
    if (!chunk) return;
    // The hit lies on the face between two blocks; half a unit against the normal lands inside the
    // solid one. A top face hit at y = 5 gives 4.5, so block 4.
    Vector3 p = hit.point - hit.normal * 0.5f;
    // x and z are made relative to the chunk, while y is passed as it is. With chunk_xyz.x at -16,
    // x = -0.5 gives 15.5, so column 15.
    int lx = static_cast<int>(std::floor(p.x - chunk->chunk_xyz.x));
    int lz = static_cast<int>(std::floor(p.z - chunk->chunk_xyz.z));
    uint8_t id = chunk->GetBlocks(lx, static_cast<int>(std::floor(p.y)), lz);
    if (id == 0) return;
    InventoryBox* slot = slots[static_cast<size_t>(selected)];
    InventoryItem* item = slot->Item();
    if (!item) {
        // An empty slot gets a copy of any block item, renumbered below.
        for (InventoryItem* other : FindObjectsOfType<InventoryItem>()) {
            if (other->standalone || other->gameObject().destroyed()) continue;
            GameObject* copy = Instantiate(other->gameObject(), &slot->transform(), false);
            if (copy) item = copy->GetComponent<InventoryItem>();
            if (item) {
                // The copy's Start reads startPos back from its anchored position, so the resting
                // place is set here; the source itself may be away from it in a drag.
                if (auto* place = copy->GetComponent<RectTransform>())
                    place->SetAnchoredPosition(other->startPos);
                item->startPos = other->startPos;
            }
            break;
        }
        if (!item) return;
    }
    // Cleared before SetUV, which leaves standalone items alone.
    item->standalone = false;
    item->num = id;
    item->SetUV();
    editor->current_block = id;
    MyBuilder* builder = MyBuilder::instance;
    if (builder && builder->edit_mode) builder->block_nums[static_cast<size_t>(selected)] = id;
}

void DesktopBuilding::LateUpdate() {
    if (!highlight || selected < 0 || selected >= static_cast<int>(slots.size()) ||
        !slots[selected])
        return;
    // The frame stands behind the slots, where the chosen one is.
    auto* slot = slots[static_cast<size_t>(selected)]->gameObject().GetComponent<RectTransform>();
    if (slot) highlight->SetAnchoredPosition(slot->anchoredPosition());
}

}  // namespace by
