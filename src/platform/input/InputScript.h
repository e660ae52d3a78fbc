#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace by {

// One coordinate of a script position: whole numbers are pixels from the bottom-left,
// numbers written with a decimal point are fractions of the screen's width or height.
struct ScriptCoordinate {
    float value = 0.0f;
    bool fraction = false;
    float Resolve(int screenSize) const { return fraction ? value * screenSize : value; }
};

struct ScriptCommand {
    enum class Kind {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        PadDown,
        PadUp,
        PadAxis,
        Wait,
        Screenshot,
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    KeyCode key = KeyCode::None;
    int button = 0;  // mouse button: 0 left, 1 right, 2 middle
    int finger = 0;
    GamepadAxis axis = GamepadAxis::Count;
    float value = 0.0f;  // a pad axis's
    bool hasPosition = false;
    ScriptCoordinate x, y;
    int frames = 0;
    std::string file;

    Vector2 Position(int screenWidth, int screenHeight) const {
        return {x.Resolve(screenWidth), y.Resolve(screenHeight)};
    }
};

// A plain-text script of input for bug reports and end-to-end tests, one command a line;
// blank lines and lines starting with # are skipped:
//   key down NAME | key up NAME               (names as KeyName gives them: w, 1, keypad8,
//                                               space, pageup, rightshift, f3, left ...)
//   pointer down X Y [left|right|middle]      the mouse pointer
//   pointer move X Y
//   pointer up [X Y] [left|right|middle]
//   touch down FINGER X Y | touch move FINGER X Y | touch up FINGER [X Y]
//   pad down NAME | pad up NAME                a gamepad's button: south, east, west, north,
//                                               leftshoulder, righttrigger, start, up ...
//                                               (with or without "pad" before it)
//   pad axis NAME VALUE                        leftx, lefty, rightx, righty (-1 to 1, up
//                                               positive), lefttrigger, righttrigger (0 to 1)
//   wait N                                     let N frames pass
//   screenshot FILE                            the last frame drawn, as PNG
//   quit
struct InputScript {
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Whole-pixel positions beyond this are typing mistakes, not screens.
    static constexpr int kMaxPixel = 65536;

    std::string name;
    std::vector<ScriptCommand> commands;

    // The script, or nothing with "NAME:LINE: what is wrong" in error. Numbers that are not
    // finite or do not fit their field are wrong; quoted words are escaped and cut.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    // Reads a regular file of at most kMaxFileBytes (not a FIFO, device or folder).
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

}  // namespace by
