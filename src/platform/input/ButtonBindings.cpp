#include "platform/input/ButtonBindings.h"

namespace by {

const std::vector<ButtonBinding>& ButtonBindings() {
    using K = KeyCode;
    // Flying has no key of its own: on the keyboard it is the on-screen fly button.
    static const std::vector<ButtonBinding> table = {
        {"Jump", {K::Space, K::GamepadSouth}},
        {"Fly", {K::GamepadNorth}},
        {"FlyUp", {K::R, K::GamepadRightShoulder}},
        {"FlyDown", {K::F, K::GamepadLeftShoulder}},
        {"Sprint", {K::LeftShift, K::GamepadLeftStick}},
        {"Place", {K::GamepadRightTrigger}},
        {"Break", {K::GamepadLeftTrigger}},
        {"Menu", {K::Escape, K::GamepadStart}},
        {"Submit", {K::Return, K::KeypadEnter, K::GamepadSouth}},
        {"Cancel", {K::Escape, K::GamepadEast}},
    };
    return table;
}

const std::vector<KeyCode>* KeysOfButton(const std::string& name) {
    for (const ButtonBinding& b : ButtonBindings())
        if (b.name == name) return &b.keys;
    return nullptr;
}

}  // namespace by
