#pragma once
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace by {

// A game action by name and the keys and pad buttons that work it; any one of them held
// holds the action (Input::GetButton).
struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
};

// The game's actions, in one table. The mouse stays out: its buttons belong to the pointer.
const std::vector<ButtonBinding>& ButtonBindings();
// The keys of one action, or null for a name the table does not have.
const std::vector<KeyCode>* KeysOfButton(const std::string& name);

}  // namespace by
