/*
 * Opens and closes SDL game controllers as they come and go, and translates their events into
 * Input's gamepad injections. Start brings up the SDL subsystem; after that Handle is the entry
 * point, sending device events to Add and Remove, and button and axis events through the PadKey
 * and PadAxis mappings. The list of open pads is keyed by SDL's instance id, the same number that
 * accompanies the injections, so Input can tell one pad's state from another's.
 */
#include "platform/input/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/app/Debug.h"
#include "platform/input/Input.h"

namespace by {

namespace {

// SDL's A, B, X and Y become south, east, west and north. Buttons without a counterpart give None,
// which Handle doesn't inject.
KeyCode PadKey(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::GamepadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::GamepadRightStick;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::GamepadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::GamepadDPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::GamepadDPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::GamepadDPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::GamepadDPadRight;
        default:
            return KeyCode::None;
    }
}

// SDL's stick axes grow downward; the game's grow upward.
bool PadAxis(int sdlAxis, GamepadAxis& axis, float& sign) {
    sign = 1.0f;
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            axis = GamepadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            axis = GamepadAxis::LeftY;
            sign = -1.0f;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            axis = GamepadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            axis = GamepadAxis::RightY;
            sign = -1.0f;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            axis = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            axis = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

}  // namespace

void SdlGamepads::Start() {
    // A repeated call does nothing, which keeps one SDL_InitSubSystem matched by one
    // SDL_QuitSubSystem in the destructor. After a failure started_ stays false, so Start can be
    // tried again and there is nothing to shut down.
    if (started_) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("gamepads not available: ") + SDL_GetError());
        return;
    }
    started_ = true;
}

SdlGamepads::~SdlGamepads() {
    // Controllers must be closed while the subsystem that owns them is still running.
    for (const Open& o : open_) SDL_GameControllerClose(o.controller);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Add(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Debug::Log(std::string("gamepad cannot be opened: ") + SDL_GetError());
        return;
    }
    // The index passed in only says where the device stands in SDL's current list and can shift as
    // pads come and go. The instance id stays with the device while it is plugged in, and later
    // events carry it.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // A pad may be announced twice (present at start and reported again); opening it again
    // only counted up SDL's references.
    if (std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.id == id; })) {
        SDL_GameControllerClose(c);
        return;
    }
    open_.push_back({id, c});
    const char* name = SDL_GameControllerName(c);
    // SDL may have no name for a pad, and building a string from null would be undefined.
    Input::InjectGamepadConnected(id, name ? name : "gamepad");
}

void SdlGamepads::Remove(int id) {
    // Input lets go of whatever the pad held, also for a pad that sent without being opened
    // here (Input ignores a number it never heard of).
    Input::InjectGamepadDisconnected(id);
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.id == id; });
    // A pad that was never opened here has no controller to close.
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->controller);
    open_.erase(it);
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event which is a device index; for removal, buttons and axes it is the
            // instance id.
            Add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = PadKey(e.cbutton.button);
            if (k != KeyCode::None)
                Input::InjectGamepadButton(k, e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which);
            // Unmapped buttons still count as handled, because the event did belong to a gamepad.
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis;
            float sign;
            if (PadAxis(e.caxis.axis, axis, sign)) {
                // Scales SDL's 16-bit reading so that 32767 becomes 1. A left stick pulled down to
                // 16384 gives about 0.5, and the sign turns it into -0.5.
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                Input::InjectGamepadAxis(axis, sign * v, e.caxis.which);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace by
