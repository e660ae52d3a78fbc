/*
 * Maps gamepad axes to script names and back through one table, whose order must follow the enum
 * because the index is the axis value.
 */
#include "platform/input/GamepadAxis.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace by {

namespace {
constexpr std::array<const char*, static_cast<size_t>(GamepadAxis::Count)> kNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
}  // namespace

std::string GamepadAxisName(GamepadAxis axis) {
    auto i = static_cast<size_t>(axis);
    return i < kNames.size() ? kNames[i] : "none";
}

GamepadAxis GamepadAxisFromName(const std::string& name) {
    std::string n = name;
    // Lower-cased through unsigned char, since std::tolower is undefined for negative values.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (size_t i = 0; i < kNames.size(); ++i)
        if (n == kNames[i]) return static_cast<GamepadAxis>(i);
    return GamepadAxis::Count;
}

}  // namespace by
