/*
 * Plays a parsed script into Input a frame at a time. Advance counts down the current wait, then
 * passes commands in order to Run, which turns each into injections or a state change and reports
 * failure back through its result. The two share next_, the command to run next, and wait_, which
 * a wait command sets to end the loop. An error text, once set, blocks later calls.
 */
#include "platform/input/InputScriptPlayer.h"

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"

namespace by {

InputScriptPlayer::InputScriptPlayer(InputScript script, ScreenshotWriter screenshot)
    : script_(std::move(script)), screenshot_(std::move(screenshot)) {}

bool InputScriptPlayer::Advance() {
    if (failed()) return false;
    // A wait of 2 set in one call becomes 1 in the next, which returns here, and 0 in the one
    // after, which goes on to the following command. A wait of 0 doesn't pause at all.
    if (wait_ > 0 && --wait_ > 0) return true;
    while (next_ < script_.commands.size() && wait_ == 0) {
        if (!Run(script_.commands[next_++])) return false;
    }
    return true;
}

bool InputScriptPlayer::Run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Vector2 at = c.Position(Screen::width, Screen::height);
    switch (c.kind) {
        case Kind::KeyDown:
            Input::InjectKey(c.key, true);
            break;
        case Kind::KeyUp:
            Input::InjectKey(c.key, false);
            break;
        case Kind::PointerDown:
            Input::InjectMouseMove(at);
            // The pointer moves first so that the press happens at the new position.
            Input::InjectMouseButton(c.button, true);
            break;
        case Kind::PointerMove:
            Input::InjectMouseMove(at);
            break;
        case Kind::PointerUp:
            if (c.hasPosition) Input::InjectMouseMove(at);
            Input::InjectMouseButton(c.button, false);
            break;
        case Kind::TouchDown:
            fingers_[c.finger] = at;
            Input::InjectTouch(c.finger, TouchPhase::Began, at);
            break;
        case Kind::TouchMove:
            fingers_[c.finger] = at;
            Input::InjectTouch(c.finger, TouchPhase::Moved, at);
            break;
        case Kind::TouchUp: {
            auto it = fingers_.find(c.finger);
            // A lift without a position ends where the finger last was. This is read before the
            // entry is erased.
            Vector2 where = c.hasPosition ? at : (it != fingers_.end() ? it->second : at);
            Input::InjectTouch(c.finger, TouchPhase::Ended, where);
            if (it != fingers_.end()) fingers_.erase(it);
            break;
        }
        case Kind::PadDown:
            Input::InjectGamepadButton(c.key, true);
            break;
        case Kind::PadUp:
            Input::InjectGamepadButton(c.key, false);
            break;
        case Kind::PadAxis:
            Input::InjectGamepadAxis(c.axis, c.value);
            break;
        case Kind::Wait:
            wait_ = c.frames;
            break;
        case Kind::Screenshot:
            // An empty writer counts as a failure, and testing it first avoids calling an empty
            // std::function, which would throw.
            if (!screenshot_ || !screenshot_(c.file)) {
                error_ = script_.name + ":" + std::to_string(c.line) +
                         ": cannot write the screenshot " + c.file;
                return false;
            }
            break;
        case Kind::Quit:
            Application::Quit();
            // Skips the remaining commands. As wait_ is 0 while commands run, finished() holds
            // from here on.
            next_ = script_.commands.size();
            break;
    }
    return true;
}

}  // namespace by
