/*
 * Translates SDL keyboard, mouse, touch and focus events into Input injections. Handle is the
 * entry point: it looks keys up by scancode, converts positions to pixels with y pointing up, and
 * maps SDL's finger ids to small numbers that last as long as the touch. SetSurface supplies the
 * scales and pixel size those conversions use, so it has to run before pointer events arrive and
 * again whenever the window or drawing size changes.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "platform/input/Input.h"

namespace by {

namespace {

// Built once on first use. The loops rely on SDL's scancodes and the KeyCode values both being
// consecutive within a range: SDL_SCANCODE_A + 2 is C, and so is KeyCode::A + 2. Reordering
// letters, digits or function keys in the enum would silently remap them.
const std::unordered_map<int, KeyCode>& ScancodeTable() {
    static const std::unordered_map<int, KeyCode> table = [] {
        std::unordered_map<int, KeyCode> t;
        for (int i = 0; i < 26; ++i)
            t[SDL_SCANCODE_A + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        // The main row runs 1 ... 9, 0.
        for (int i = 0; i < 9; ++i)
            t[SDL_SCANCODE_1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
        // Zero is set apart because SDL places it after 9, while KeyCode places it before 1. The
        // keypad below follows the same pattern.
        t[SDL_SCANCODE_0] = KeyCode::Alpha0;
        for (int i = 0; i < 9; ++i)
            t[SDL_SCANCODE_KP_1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + i);
        t[SDL_SCANCODE_KP_0] = KeyCode::Keypad0;
        for (int i = 0; i < 12; ++i)
            t[SDL_SCANCODE_F1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
        const std::pair<int, KeyCode> rest[] = {
            {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
            {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
            {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
            {SDL_SCANCODE_SPACE, KeyCode::Space},
            {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
            {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
            {SDL_SCANCODE_RETURN, KeyCode::Return},
            {SDL_SCANCODE_TAB, KeyCode::Tab},
            {SDL_SCANCODE_DELETE, KeyCode::Delete},
            {SDL_SCANCODE_INSERT, KeyCode::Insert},
            {SDL_SCANCODE_HOME, KeyCode::Home},
            {SDL_SCANCODE_END, KeyCode::End},
            {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
            {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
            {SDL_SCANCODE_UP, KeyCode::UpArrow},
            {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
            {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
            {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
            {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
            {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
            {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
            {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
            {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
            {SDL_SCANCODE_RALT, KeyCode::RightAlt},
            {SDL_SCANCODE_MINUS, KeyCode::Minus},
            {SDL_SCANCODE_EQUALS, KeyCode::Equals},
            {SDL_SCANCODE_COMMA, KeyCode::Comma},
            {SDL_SCANCODE_PERIOD, KeyCode::Period},
            {SDL_SCANCODE_SLASH, KeyCode::Slash},
        };
        for (const auto& [code, key] : rest) t[code] = key;
        return t;
    }();
    return table;
}

// SDL counts the middle button as 2 and the right as 3, whereas here right is 1 and middle is 2.
// Extra buttons give -1 and are not injected.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

KeyCode SdlInput::KeyFromScancode(int scancode) {
    auto it = ScancodeTable().find(scancode);
    return it == ScancodeTable().end() ? KeyCode::None : it->second;
}

void SdlInput::SetSurface(int ww, int wh, int pw, int ph) {
    // Pixels per window unit: a window 800 wide drawn at 1600 pixels gives 2. A size of zero or
    // less falls back to 1 instead of dividing by zero.
    scaleX_ = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
    scaleY_ = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
}

// SDL identifies a finger by touch device and finger together, so both must match. A finger
// already known keeps its number. Otherwise -1 is returned unless allocate is set.
int SdlInput::FingerId(int64_t touch, int64_t finger, bool allocate) {
    for (const Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger) return f.id;
    if (!allocate) return -1;
    // Tries numbers upward until one is unused: with 0 and 2 down, the next finger becomes 1.
    int id = 0;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({touch, finger, id});
    return id;
}

void SdlInput::ReleaseFinger(int id) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& f) { return f.id == id; }),
                   fingers_.end());
}

bool SdlInput::Handle(const SDL_Event& e) {
    auto pixel = [&](float x, float y) {
        // Flips y as well as scaling it: with a pixel height of 1200 and a scale of 2, a y of 100
        // from the top becomes 1000 from the bottom.
        return Vector2(x * scaleX_, static_cast<float>(pixelHeight_) - y * scaleY_);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat; Input already knows they are held.
            if (e.key.repeat) return true;
            KeyCode k = KeyFromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Touch screens also send mouse events; the fingers already carry them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // A locked cursor has no meaningful position, so only the relative motion is passed
            // on, with y negated to point up.
            if (Input::cursorLocked()) {
                Input::InjectMouseMotion({static_cast<float>(e.motion.xrel) * scaleX_,
                                          -static_cast<float>(e.motion.yrel) * scaleY_});
            } else {
                Input::InjectMouseMove(
                    pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = MouseButton(e.button.button);
            // Moves the pointer to the event's position before the button changes, so the click
            // lands there even if no motion event came first. While locked, the position is left
            // alone.
            if (!Input::cursorLocked())
                Input::InjectMouseMove(
                    pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (b >= 0) Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL marks the wheel as flipped when the system reverses scrolling; multiplying by -1
            // undoes that.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectScroll(
                {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            Vector2 p(e.tfinger.x * static_cast<float>(pixelWidth_),
                      (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_));
            // Only a finger going down may claim a number. Motion or a lift from an unknown
            // finger, such as one still touching after focus was lost, gets -1 and is dropped.
            int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                Input::InjectTouch(id, TouchPhase::Began, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::InjectTouch(id, TouchPhase::Moved, p);
            } else {
                Input::InjectTouch(id, TouchPhase::Ended, p);
                // The number is freed only after the end of the touch has been sent, so the next
                // finger down can reuse it.
                ReleaseFinger(id);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // Other window events return false, leaving them for the caller to deal with.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            // Keys and fingers lifted while another window has the focus never report it.
            fingers_.clear();
            Input::InjectFocusLost();
            return true;
        default:
            return false;
    }
}

}  // namespace by
