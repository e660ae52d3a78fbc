/*
 * Builds input, window and quit events by hand and puts them on SDL's queue, where the event loop
 * meets them like real ones. Each method zeroes an event, fills in the fields of its kind and
 * pushes it; SDL copies it, so a local is enough. SDL's own device state, such as
 * SDL_GetKeyboardState, does not follow pushed events.
 */
#include "platform/window/SystemEvents.h"

#include <SDL.h>

namespace by {

// An unknown key name pushes nothing and gives false. So does an event that a filter drops or that
// fails to queue, as SDL_PushEvent returns 1 only on success.
bool SystemEvents::Key(const std::string& name, bool down, bool repeat) {
    SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    // The symbol follows the current keyboard layout; the modifiers stay zero, even after a shift
    // key was sent down.
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return SDL_PushEvent(&e) == 1;
}

void SystemEvents::MouseMove(int x, int y, int dx, int dy, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // SDL's mark for mouse events made from touches, so a reader that also handles fingers can
    // tell them apart.
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void SystemEvents::MouseButton(Button button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button == Button::Left     ? SDL_BUTTON_LEFT
                      : button == Button::Middle ? SDL_BUTTON_MIDDLE
                                                 : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void SystemEvents::Wheel(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = dx;
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void SystemEvents::Finger(int64_t finger, FingerPhase phase, float x, float y) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down   ? SDL_FINGERDOWN
             : phase == FingerPhase::Move ? SDL_FINGERMOTION
                                          : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // Not scaled here: SDL gives finger positions as fractions of the window, so 0.5, 0.5 is its
    // centre.
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

void SystemEvents::FocusLost(unsigned windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = windowId;
    SDL_PushEvent(&e);
}

void SystemEvents::FocusGained(unsigned windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = windowId;
    SDL_PushEvent(&e);
}

void SystemEvents::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool SystemEvents::GamepadButton(int pad, const std::string& name, bool down) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // SDL takes this as the joystick instance id, not the device index a pad is opened with.
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return SDL_PushEvent(&e) == 1;
}

bool SystemEvents::GamepadAxis(int pad, const std::string& name, int value) {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return false;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    // The value has to fit 16 bits, -32768 to 32767.
    e.caxis.value = static_cast<Sint16>(value);
    return SDL_PushEvent(&e) == 1;
}

void SystemEvents::GamepadRemoved(int pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    SDL_PushEvent(&e);
}

}  // namespace by
