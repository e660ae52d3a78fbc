#pragma once
#include <cstdint>
#include <string>

namespace by {

// Puts events into the window system's queue the way a device would deliver them, for
// tests of the window back end: pointer positions in window units from the top-left,
// fingers as fractions of the window, keys by the system's key names ("Keypad 8",
// "Right Shift", "F12"), gamepads as already opened pads would send. The window system picks them
// up at the start of the next frame.
class SystemEvents {
  public:
    enum class FingerPhase { Down, Move, Up };
    enum class Button { Left, Middle, Right };

    // False when the system knows no key of that name.
    static bool Key(const std::string& systemKeyName, bool down, bool repeat = false);
    // fromTouch marks the mouse events that touch screens send beside their finger events.
    static void MouseMove(int x, int y, int dx, int dy, bool fromTouch = false);
    static void MouseButton(Button button, bool down, int x, int y);
    static void Wheel(int dx, int dy);
    static void Finger(int64_t finger, FingerPhase phase, float x, float y);
    static void FocusLost(unsigned windowId);
    static void FocusGained(unsigned windowId);
    // A pad's button or axis by the system's names ("a", "start", "dpup"; "leftx",
    // "righttrigger"), its raw value as the device reports it (-32768 to 32767, sticks
    // growing right and down). False when the system knows no such name.
    static bool GamepadButton(int pad, const std::string& systemButtonName, bool down);
    static bool GamepadAxis(int pad, const std::string& systemAxisName, int value);
    // A pad unplugged, by the number it had.
    static void GamepadRemoved(int pad);
    static void Quit();
};

}  // namespace by
