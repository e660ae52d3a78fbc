/*
 * Moves a corner marker by key press and copies the result into the builder, with the object's
 * name deciding which of the two corners it stands for.
 */
#include "editing/AimCube.h"

#include "editing/MyBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace by {

void AimCube::Update() {
    MyBuilder* builder = MyBuilder::instance;
    if (!builder) return;
    const std::string& name = gameObject().name();
    // The builder's stage and the object's name must agree before the keys act, so at most one of
    // the two corners answers them.
    bool last =
        (builder->aim_stage == 1 && name == "aim1") || (builder->aim_stage == 2 && name == "aim2");
    if (!last) return;
    struct Nudge {
        KeyCode key;
        Vector3 move;
    };
    static const Nudge kNudges[] = {
        {KeyCode::PageUp, {0, 1, 0}},  {KeyCode::PageDown, {0, -1, 0}},
        {KeyCode::Keypad6, {1, 0, 0}}, {KeyCode::Keypad4, {-1, 0, 0}},
        {KeyCode::Keypad8, {0, 0, 1}}, {KeyCode::Keypad2, {0, 0, -1}},
    };
    for (const Nudge& n : kNudges) {
        if (!Input::GetKeyDown(n.key)) continue;
        transform().SetPosition(transform().position() + n.move);
        UpdateAimPos();
    }
}

void AimCube::UpdateAimPos() {
    MyBuilder* builder = MyBuilder::instance;
    if (!builder) return;
    // The stored corner lies half a cell below the marker on each axis: a marker at (4.5, 2.5,
    // 7.5) stores (4, 2, 7).
    Vector3 corner = transform().position() - Vector3(0.5f, 0.5f, 0.5f);
    if (gameObject().name() == "aim1") builder->aim1 = corner;
    if (gameObject().name() == "aim2") builder->aim2 = corner;
}

}  // namespace by
