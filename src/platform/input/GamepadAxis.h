#pragma once
#include <string>

namespace by {

// The analogue controls of a gamepad. Sticks give -1 to 1 with right and up positive; the
// triggers give 0 (let go) to 1 (pressed all the way).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Lower-case names for input scripts: "leftx", "lefty", "rightx", "righty", "lefttrigger",
// "righttrigger".
std::string GamepadAxisName(GamepadAxis axis);
GamepadAxis GamepadAxisFromName(const std::string& name);  // Count when unknown

}  // namespace by
