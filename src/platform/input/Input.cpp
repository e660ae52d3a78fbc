#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/app/RunState.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace by {

namespace {
const RunStateReset kReset{"Input", [] {
                               Input::Reset();
                               Input::axisSensitivity = 3.0f;
                               Input::axisGravity = 3.0f;
                           }};
}  // namespace

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct Event {
    enum class Kind { Key, MouseMove, MouseMotion, MouseButton, Scroll, Touch, FocusLost } kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 v;
};

struct Axis {
    float value = 0.0f;
};

struct State {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> wentDown{};
    std::array<bool, kKeys> wentUp{};
    std::vector<Event> queue;
    Vector2 mouse{0, 0};
    bool mouseSeen = false;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::vector<Touch> touches;
    Axis horizontal, vertical;
    bool cursorVisible = true;
    bool cursorLocked = false;
    std::shared_ptr<Texture> cursor;
    Vector2 hotSpot;
};

State& S() {
    static State s;
    return s;
}

size_t Idx(KeyCode k) {
    return static_cast<size_t>(k);
}

KeyCode MouseKey(int button) {
    switch (button) {
        case 0:
            return KeyCode::Mouse0;
        case 1:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

void SetKey(KeyCode k, bool down) {
    State& s = S();
    size_t i = Idx(k);
    if (i == 0 || i >= kKeys) return;
    if (down && !s.held[i]) {
        s.held[i] = true;
        s.wentDown[i] = true;
    } else if (!down && s.held[i]) {
        s.held[i] = false;
        s.wentUp[i] = true;
    }
}

float Raw(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    const State& s = S();
    float v = 0.0f;
    if (s.held[Idx(neg1)] || s.held[Idx(neg2)]) v -= 1.0f;
    if (s.held[Idx(pos1)] || s.held[Idx(pos2)]) v += 1.0f;
    return v;
}

float RawHorizontal() {
    return Raw(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
}
float RawVertical() {
    return Raw(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
}

void Ramp(Axis& a, float target, float dt) {
    // Reversing snaps through zero first, then ramps toward the new side.
    if (target != 0.0f && a.value != 0.0f && (target > 0.0f) != (a.value > 0.0f)) a.value = 0.0f;
    float speed = target != 0.0f ? Input::axisSensitivity : Input::axisGravity;
    a.value = Mathf::MoveTowards(a.value, target, speed * dt);
    if (std::fabs(a.value) < 1e-4f) a.value = 0.0f;
}

}  // namespace

bool Input::GetKey(KeyCode k) {
    return Idx(k) < kKeys && S().held[Idx(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return Idx(k) < kKeys && S().wentDown[Idx(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return Idx(k) < kKeys && S().wentUp[Idx(k)];
}
bool Input::anyKeyDown() {
    const auto& d = S().wentDown;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

float Input::GetAxis(const std::string& name) {
    if (name == "Horizontal") return S().horizontal.value;
    if (name == "Vertical") return S().vertical.value;
    return 0.0f;
}

float Input::GetAxisRaw(const std::string& name) {
    if (name == "Horizontal") return RawHorizontal();
    if (name == "Vertical") return RawVertical();
    return 0.0f;
}

Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0.0f};
}
Vector2 Input::mouseDelta() {
    return S().mouseDelta;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mousePresent() {
    return S().mouseSeen;
}
bool Input::GetMouseButton(int b) {
    return GetKey(MouseKey(b));
}
bool Input::GetMouseButtonDown(int b) {
    return GetKeyDown(MouseKey(b));
}
bool Input::GetMouseButtonUp(int b) {
    return GetKeyUp(MouseKey(b));
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
const Touch& Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::cursorVisible() {
    return S().cursorVisible && !S().cursorLocked;
}
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
}
bool Input::cursorLocked() {
    return S().cursorLocked;
}
void Input::SetCursorLocked(bool locked) {
    S().cursorLocked = locked;
}
void Input::SetCursor(std::shared_ptr<Texture> picture, Vector2 hotSpot) {
    S().cursor = std::move(picture);
    S().hotSpot = hotSpot;
}
const std::shared_ptr<Texture>& Input::cursorPicture() {
    return S().cursor;
}
Vector2 Input::cursorHotSpot() {
    return S().hotSpot;
}

void Input::InjectKey(KeyCode k, bool down) {
    S().queue.push_back({Event::Kind::Key, k, down, 0, TouchPhase::Began, {}});
}
void Input::InjectMouseMove(Vector2 p) {
    S().queue.push_back({Event::Kind::MouseMove, KeyCode::None, false, 0, TouchPhase::Began, p});
}
void Input::InjectMouseMotion(Vector2 d) {
    S().queue.push_back({Event::Kind::MouseMotion, KeyCode::None, false, 0, TouchPhase::Began, d});
}
void Input::InjectMouseButton(int button, bool down) {
    S().queue.push_back(
        {Event::Kind::MouseButton, MouseKey(button), down, button, TouchPhase::Began, {}});
}
void Input::InjectScroll(Vector2 d) {
    S().queue.push_back({Event::Kind::Scroll, KeyCode::None, false, 0, TouchPhase::Began, d});
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 p) {
    S().queue.push_back({Event::Kind::Touch, KeyCode::None, false, fingerId, phase, p});
}
void Input::InjectFocusLost() {
    S().queue.push_back({Event::Kind::FocusLost, KeyCode::None, false, 0, TouchPhase::Began, {}});
}

void Input::BeginFrame(float dt) {
    State& s = S();
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    s.mouseDelta = {};
    s.scroll = {};
    // Fingers that ended last frame are gone; the others stand still until they move.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended ||
                                              t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<Event> events;
    events.swap(s.queue);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Key:
            case Event::Kind::MouseButton:
                SetKey(e.key, e.down);
                break;
            case Event::Kind::MouseMove:
                if (s.mouseSeen) s.mouseDelta += e.v - s.mouse;
                s.mouse = e.v;
                s.mouseSeen = true;
                break;
            case Event::Kind::MouseMotion:
                s.mouseDelta += e.v;
                break;
            case Event::Kind::Scroll:
                s.scroll += e.v;
                break;
            case Event::Kind::Touch: {
                auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                       [&](const Touch& t) { return t.fingerId == e.id; });
                if (e.phase == TouchPhase::Began || it == s.touches.end()) {
                    if (it == s.touches.end()) {
                        s.touches.push_back({e.id, e.v, {}, TouchPhase::Began});
                    } else {
                        *it = {e.id, e.v, {}, TouchPhase::Began};
                    }
                    break;
                }
                it->deltaPosition += e.v - it->position;
                it->position = e.v;
                // A finger that went down this frame stays Began until the next frame.
                if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
                    e.phase == TouchPhase::Canceled) {
                    if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                    } else {
                        it->phase = e.phase;
                    }
                }
                break;
            }
            case Event::Kind::FocusLost:
                for (size_t i = 1; i < kKeys; ++i)
                    if (s.held[i]) SetKey(static_cast<KeyCode>(i), false);
                for (Touch& t : s.touches) t.phase = TouchPhase::Canceled;
                break;
        }
    }
    Ramp(s.horizontal, RawHorizontal(), dt);
    Ramp(s.vertical, RawVertical(), dt);
}

void Input::Reset() {
    State& s = S();
    s = State{};
}

void InputSystem::BeginFrame() {
    Input::BeginFrame(Time::unscaledDeltaTime);
}

}  // namespace by
