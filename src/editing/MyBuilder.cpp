/*
 * Turns key presses into box corners, box fills and single edits. PlaceCorner moves aim_stage from
 * 0 to 1 to 2, storing one corner each time. At stage 2 a number key hands both corners to
 * BuildBox, which sets the stage back to 0; at any other stage the same key adds one cube through
 * AddDelCubes. Corners can be marked with edit mode off, but the number keys need it on.
 */
#include "editing/MyBuilder.h"

#include <cmath>

#include "editing/AddDelCubes.h"
#include "editing/AimRay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace by {

namespace {
constexpr Vector3 kHalf{0.5f, 0.5f, 0.5f};
}

void MyBuilder::Awake() {
    // The inventory bar's slots write block_nums when they start, so the builder is findable
    // from the moment it exists.
    instance = this;
}

void MyBuilder::Start() {
    instance = this;
    aim_stage = 0;
}

void MyBuilder::OnDestroy() {
    // Cleared only while it still points here, so a builder destroyed late does not wipe out its
    // successor's entry.
    if (instance == this) instance = nullptr;
}

std::optional<Vector3> MyBuilder::PlaceCursor() const {
    RaycastHit hit;
    if (!AimRay::Cast(img_crosshair, ray_length, edit_mode, hit)) return std::nullopt;
    // Half a unit along the normal leads from the face into the neighbouring cell: a hit at (3.2,
    // 5, 7.9) on a top face becomes (3.2, 5.5, 7.9), and flooring plus a half gives the centre
    // (3.5, 5.5, 7.5).
    Vector3 p = hit.point + hit.normal * 0.5f;
    return Vector3(std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f, std::floor(p.z) + 0.5f);
}

void MyBuilder::PlaceCorner() {
    if (aim_stage >= 2) return;
    std::optional<Vector3> pos = PlaceCursor();
    if (!pos) return;
    GameObject* marker = Instantiate(aim_cube, *pos, Quaternion::identity());
    if (aim_stage == 0) {
        if (marker) marker->SetName("aim1");
        // Stored as the cell's lowest corner, so a centre of 3.5 becomes 3.
        aim1 = *pos - kHalf;
        aim_stage = 1;
    } else {
        if (marker) marker->SetName("aim2");
        aim2 = *pos - kHalf;
        aim_stage = 2;
    }
}

void MyBuilder::Update() {
    if (Input::GetKeyDown(KeyCode::Keypad0)) PlaceCorner();
    if (!edit_mode) return;
    AddDelCubes* editor = AddDelCubes::instance;
    static constexpr KeyCode kKeys[6] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                         KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
    for (int k = 0; k < 6; ++k) {
        if (!Input::GetKeyDown(kKeys[k])) continue;
        if (aim_stage == 2) {
            BuildBox(block_nums[static_cast<size_t>(k)]);
        } else if (editor) {
            editor->current_block = block_nums[static_cast<size_t>(k)];
            editor->AddCube();
        }
    }
    if (!editor) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) editor->DelCube();
    if (Input::GetKeyDown(KeyCode::RightShift)) editor->RotateCube();
}

void MyBuilder::BuildBox(int num) {
    if (AddDelCubes* editor = FindObjectOfType<AddDelCubes>()) editor->BoxOfCubes(aim1, aim2, num);
    aim_stage = 0;
    // The markers are not kept in fields; the names given in PlaceCorner are the only way back to
    // them.
    for (const char* name : {"aim1", "aim2"})
        if (GameObject* marker = GameObject::Find(name)) Destroy(marker);
}

void MyBuilder::ToggleEditMode() {
    edit_mode = !edit_mode;
}

}  // namespace by
