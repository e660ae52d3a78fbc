/*
 * Turns queued device events into one steady picture of input per frame. The Inject functions only
 * append to a queue; Input::BeginFrame clears the last frame's edges and deltas, replays the queue
 * in order into the single State behind S(), then ramps the keyboard axes, and the queries read
 * the result until the next BeginFrame. Gamepad buttons and triggers are folded into the same key
 * table as keyboard and mouse, so key and named-button queries treat them alike. Cursor settings
 * sit outside that cycle and change at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Time.h"
#include "platform/input/ButtonBindings.h"
#include "platform/math/Mathf.h"

namespace by {

namespace {
const RunStateReset kReset{"Input", [] {
                               Input::Reset();
                               // The tuning values are static members outside State, so
                               // Input::Reset leaves them alone and they are put back one by one.
                               Input::axisSensitivity = 3.0f;
                               Input::axisGravity = 3.0f;
                               Input::stickDeadZone = 0.2f;
                               Input::lookExponent = 2.0f;
                           }};
}  // namespace

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
constexpr size_t kFirstPadKey = static_cast<size_t>(KeyCode::GamepadSouth);
// Counts on the pad keys lying side by side in KeyCode, from GamepadSouth to GamepadDPadRight,
// both triggers included; Pad::held is indexed by the distance from the first.
constexpr size_t kPadKeys = static_cast<size_t>(KeyCode::GamepadDPadRight) - kFirstPadKey + 1;
constexpr size_t kPadAxes = static_cast<size_t>(GamepadAxis::Count);
// A trigger goes down past half-way and comes up a little below it, so that a finger resting
// near the middle does not press it over and over.
constexpr float kTriggerDown = 0.5f;
// Between the two limits the trigger keeps its state: a pull of 0.45 neither presses a released
// trigger nor releases a pressed one.
constexpr float kTriggerUp = 0.4f;

// One record for all kinds of event; which fields carry meaning depends on kind, and the rest keep
// their defaults.
struct Event {
    enum class Kind {
        Key,
        MouseMove,
        MouseMotion,
        MouseButton,
        Scroll,
        Touch,
        FocusLost,
        PadConnected,
        PadDisconnected,
        PadButton,
        PadAxis,
    } kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int id = 0;  // finger or pad
    TouchPhase phase = TouchPhase::Began;
    Vector2 v;  // a pad axis's value in x
    GamepadAxis axis = GamepadAxis::Count;
    std::string name;
};

// What one pad reports, kept apart from the others so that letting go on one does not release what
// another still holds.
struct Pad {
    int id = 0;
    std::string name;
    std::array<bool, kPadKeys> held{};
    std::array<float, kPadAxes> axes{};
};

struct Axis {
    float value = 0.0f;
};

// All that Reset clears. held lasts across frames, while wentDown, wentUp, mouseDelta and scroll
// cover a single frame and are emptied by BeginFrame.
struct State {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> heldBefore{};  // at the start of the frame, for virtual buttons
    std::array<bool, kKeys> wentDown{};
    std::array<bool, kKeys> wentUp{};
    std::vector<Event> queue;
    Vector2 mouse{0, 0};
    bool mouseSeen = false;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::vector<Touch> touches;
    Axis horizontal, vertical;
    std::vector<Pad> pads;
    bool cursorVisible = true;
    bool cursorLocked = false;
    std::shared_ptr<Texture> cursor;
    Vector2 hotSpot;
};

State& S() {
    static State s;
    return s;
}

// The returned reference lets the caller fill in further fields, but only until the next Queue
// call, which may move the vector's contents.
Event& Queue(Event::Kind kind, KeyCode key = KeyCode::None, bool down = false, int id = 0) {
    Event& e = S().queue.emplace_back();
    e.kind = kind;
    e.key = key;
    e.down = down;
    e.id = id;
    return e;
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

// Records an edge only when the state really changes, so a repeated down event is no second press.
// A tap that starts and ends between two frames sets both wentDown and wentUp, and so is still
// seen although held ends false.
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

// Opposite directions held together cancel to 0, and two keys for the same direction count once.
float Raw(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    const State& s = S();
    float v = 0.0f;
    if (s.held[Idx(neg1)] || s.held[Idx(neg2)]) v -= 1.0f;
    if (s.held[Idx(pos1)] || s.held[Idx(pos2)]) v += 1.0f;
    return v;
}

bool IsPadKey(KeyCode k) {
    size_t i = Idx(k);
    return i >= kFirstPadKey && i < kFirstPadKey + kPadKeys;
}

Pad* FindPad(int id) {
    for (Pad& p : S().pads)
        if (p.id == id) return &p;
    return nullptr;
}

// A pad that sends input before its connection event gets an entry with an empty name, which the
// event fills in later. The reference holds only until pads gains or loses an entry.
Pad& PadFor(int id) {
    if (Pad* p = FindPad(id)) return *p;
    S().pads.push_back(Pad{id, "", {}, {}});
    return S().pads.back();
}

// A pad button's key is held while any pad holds it.
void RefreshPadKey(KeyCode k) {
    // When two pads hold the same button and one lets go, this stays true and SetKey sees no
    // change, so no release is reported.
    bool any = false;
    for (const Pad& p : S().pads) any |= p.held[Idx(k) - kFirstPadKey];
    SetKey(k, any);
}

void RefreshPadKeys() {
    for (size_t i = 0; i < kPadKeys; ++i) RefreshPadKey(static_cast<KeyCode>(kFirstPadKey + i));
}

// Stores the reading and, for a trigger, also derives the held flag of its key, so that triggers
// work as buttons too.
void SetPadAxis(Pad& pad, GamepadAxis axis, float value) {
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // A NaN or infinite reading counts as a control at rest.
    if (!std::isfinite(value)) value = 0.0f;
    value = trigger ? Mathf::Clamp01(value) : Mathf::Clamp(value, -1.0f, 1.0f);
    pad.axes[static_cast<size_t>(axis)] = value;
    if (!trigger) return;
    KeyCode key = axis == GamepadAxis::LeftTrigger ? KeyCode::GamepadLeftTrigger
                                                   : KeyCode::GamepadRightTrigger;
    bool& held = pad.held[Idx(key) - kFirstPadKey];
    // Pulling through 0.3, 0.55, 0.45 and 0.35 gives released, held, held, released.
    if (!held && value >= kTriggerDown) held = true;
    if (held && value < kTriggerUp) held = false;
    RefreshPadKey(key);
}

void SetPadButton(Pad& pad, KeyCode k, bool down) {
    if (!IsPadKey(k)) return;
    // A trigger reported as a button is pressed all the way or let go.
    if (k == KeyCode::GamepadLeftTrigger || k == KeyCode::GamepadRightTrigger) {
        GamepadAxis axis =
            k == KeyCode::GamepadLeftTrigger ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger;
        // Going through the axis keeps reading and held flag in agreement: 1 lies above the press
        // limit and 0 below the release limit.
        SetPadAxis(pad, axis, down ? 1.0f : 0.0f);
        return;
    }
    pad.held[Idx(k) - kFirstPadKey] = down;
    RefreshPadKey(k);
}

// The strongest pad's stick, as it reports it.
Vector2 RawStick(GamepadAxis x, GamepadAxis y) {
    // Both components come from the same pad, never x from one and y from another; on a tie the
    // earlier pad stays.
    Vector2 best;
    for (const Pad& p : S().pads) {
        Vector2 v(p.axes[static_cast<size_t>(x)], p.axes[static_cast<size_t>(y)]);
        if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
    }
    return best;
}

// Around the centre the stick rests; beyond, its throw is stretched over 0 to 1 in the same
// direction, so there is no jump where the dead zone ends.
Vector2 PastDeadZone(Vector2 v) {
    float m = v.magnitude();
    // The cap at 0.99 keeps the divisor below above zero, whatever the setting.
    float dz = Mathf::Clamp(Input::stickDeadZone, 0.0f, 0.99f);
    if (m <= dz) return {};
    // With a dead zone of 0.2, a throw of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. A corner reading of
    // (1, 1) is about 1.41 long and is capped to length 1.
    float stretched = std::min(1.0f, (m - dz) / (1.0f - dz));
    return v * (stretched / m);
}

Vector2 LookStick() {
    Vector2 v = PastDeadZone(RawStick(GamepadAxis::RightX, GamepadAxis::RightY));
    float m = v.magnitude();
    if (m == 0.0f) return v;
    // Bends the length and keeps the direction: with an exponent of 2, half throw gives 0.25 and
    // full throw still 1, for finer aim near the centre. The check above avoids dividing by zero.
    return v * (std::pow(m, Input::lookExponent) / m);
}

float Trigger(GamepadAxis axis) {
    float best = 0.0f;
    for (const Pad& p : S().pads) best = std::max(best, p.axes[static_cast<size_t>(axis)]);
    return best;
}

// Keys and stick on one axis: the larger magnitude wins.
float Combined(float keys, float stick) {
    // Keys at 0.5 against a stick at -0.8 give -0.8; with equal magnitudes the keys win.
    return Mathf::Clamp(std::fabs(stick) > std::fabs(keys) ? stick : keys, -1.0f, 1.0f);
}

// Pad-only axes read the same smoothed and raw; false for other names.
bool PadOnlyAxis(const std::string& name, float& out) {
    if (name == "LookX") {
        out = LookStick().x;
    } else if (name == "LookY") {
        out = LookStick().y;
    } else if (name == "TriggerLeft") {
        out = Trigger(GamepadAxis::LeftTrigger);
    } else if (name == "TriggerRight") {
        out = Trigger(GamepadAxis::RightTrigger);
    } else {
        return false;
    }
    return true;
}

template <class Test>
bool AnyBoundKey(const std::string& button, Test test) {
    const std::vector<KeyCode>* keys = KeysOfButton(button);
    // A name missing from the binding table reads as a button that is not pressed.
    if (!keys) return false;
    return std::any_of(keys->begin(), keys->end(), [&](KeyCode k) { return test(Idx(k)); });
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
    // Sensitivity sets the pace toward a held direction, gravity the pace back to rest. At 3 per
    // second and dt 0.1, a press climbs 0.3, 0.6, 0.9, 1; reversing from 1 gives -0.3 in the same
    // call.
    float speed = target != 0.0f ? Input::axisSensitivity : Input::axisGravity;
    a.value = Mathf::MoveTowards(a.value, target, speed * dt);
    // Snaps tiny remainders to exactly 0, so callers can compare with zero.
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
    // Only the keyboard part is smoothed; the stick goes in as it stands this frame, past its dead
    // zone.
    if (name == "Horizontal") return Combined(S().horizontal.value, leftStick().x);
    if (name == "Vertical") return Combined(S().vertical.value, leftStick().y);
    float pad = 0.0f;
    return PadOnlyAxis(name, pad) ? pad : 0.0f;
}

float Input::GetAxisRaw(const std::string& name) {
    if (name == "Horizontal") return Combined(RawHorizontal(), leftStick().x);
    if (name == "Vertical") return Combined(RawVertical(), leftStick().y);
    float pad = 0.0f;
    return PadOnlyAxis(name, pad) ? pad : 0.0f;
}

bool Input::GetButton(const std::string& name) {
    return AnyBoundKey(name, [](size_t k) { return S().held[k]; });
}

bool Input::GetButtonDown(const std::string& name) {
    // Another of its keys going down while one is held is no new press of the action.
    if (AnyBoundKey(name, [](size_t k) { return S().heldBefore[k]; })) return false;
    // Since no bound key was held at the start of the frame, two of them going down together still
    // make one press.
    return AnyBoundKey(name, [](size_t k) { return S().wentDown[k]; });
}

bool Input::GetButtonUp(const std::string& name) {
    // The action ends only when the last of its keys is let go: with Space and GamepadSouth both
    // held, releasing one does not end Jump.
    if (GetButton(name)) return false;
    return AnyBoundKey(name, [](size_t k) { return S().wentUp[k]; });
}

int Input::gamepadCount() {
    return static_cast<int>(S().pads.size());
}

Vector2 Input::leftStick() {
    return PastDeadZone(RawStick(GamepadAxis::LeftX, GamepadAxis::LeftY));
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
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws as well. Don't keep the reference past the next BeginFrame, which may erase touches.
    return S().touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::cursorVisible() {
    // Locking hides the cursor without touching the stored visible flag, so unlocking brings back
    // whatever SetCursorVisible last chose.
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

// Takes effect at the next BeginFrame, like the other Inject calls; until then the queries still
// answer for the current frame.
void Input::InjectKey(KeyCode k, bool down) {
    Queue(Event::Kind::Key, k, down);
}
void Input::InjectMouseMove(Vector2 p) {
    Queue(Event::Kind::MouseMove).v = p;
}
void Input::InjectMouseMotion(Vector2 d) {
    Queue(Event::Kind::MouseMotion).v = d;
}
void Input::InjectMouseButton(int button, bool down) {
    Queue(Event::Kind::MouseButton, MouseKey(button), down, button);
}
void Input::InjectScroll(Vector2 d) {
    Queue(Event::Kind::Scroll).v = d;
}
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 p) {
    Event& e = Queue(Event::Kind::Touch, KeyCode::None, false, fingerId);
    e.phase = phase;
    e.v = p;
}
void Input::InjectFocusLost() {
    Queue(Event::Kind::FocusLost);
}
void Input::InjectGamepadConnected(int pad, const std::string& name) {
    Queue(Event::Kind::PadConnected, KeyCode::None, false, pad).name = name;
}
void Input::InjectGamepadDisconnected(int pad) {
    Queue(Event::Kind::PadDisconnected, KeyCode::None, false, pad);
}
void Input::InjectGamepadButton(KeyCode button, bool down, int pad) {
    Queue(Event::Kind::PadButton, button, down, pad);
}
void Input::InjectGamepadAxis(GamepadAxis axis, float value, int pad) {
    Event& e = Queue(Event::Kind::PadAxis, KeyCode::None, false, pad);
    e.axis = axis;
    e.v = {value, 0.0f};
}

// The order matters: held keys are saved and the old edges cleared before events are applied, and
// the axes ramp last, from the new key state.
void Input::BeginFrame(float dt) {
    State& s = S();
    // GetButtonDown needs the state from before this frame's events, so the copy must come first.
    s.heldBefore = s.held;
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
    // Swapping leaves the queue empty for the next frame while the loop walks its own list.
    events.swap(s.queue);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Key:
            case Event::Kind::MouseButton:
                SetKey(e.key, e.down);
                break;
            case Event::Kind::MouseMove:
                // Several moves in one frame add up: from x 10 to 13 to 18 gives 8. The very first
                // position has nothing to be measured from and adds no delta.
                if (s.mouseSeen) s.mouseDelta += e.v - s.mouse;
                s.mouse = e.v;
                s.mouseSeen = true;
                break;
            case Event::Kind::MouseMotion:
                // Relative motion feeds the delta only; the pointer's position stays where it was.
                s.mouseDelta += e.v;
                break;
            case Event::Kind::Scroll:
                s.scroll += e.v;
                break;
            case Event::Kind::Touch: {
                auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                       [&](const Touch& t) { return t.fingerId == e.id; });
                if (e.phase == TouchPhase::Began || it == s.touches.end()) {
                    // A new Began for a finger already listed restarts its entry in place, so a
                    // finger id appears only once.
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
                        // An ended or cancelled touch stays readable for this frame and is erased
                        // at the start of the next BeginFrame.
                        it->phase = e.phase;
                    }
                }
                break;
            }
            case Event::Kind::FocusLost:
                // Releasing through SetKey records the edges, so GetKeyUp reports these keys like
                // ordinary releases.
                for (size_t i = 1; i < kKeys; ++i)
                    if (s.held[i]) SetKey(static_cast<KeyCode>(i), false);
                for (Touch& t : s.touches) t.phase = TouchPhase::Canceled;
                // Pads report nothing to an unfocused window: what they held is let go.
                for (Pad& p : s.pads) {
                    // The loop above has already let the pad keys up. A flag left set here would
                    // press its key again at the next refresh.
                    p.held.fill(false);
                    p.axes.fill(0.0f);
                }
                break;
            case Event::Kind::PadConnected:
                // A pad id that is already known keeps its entry and only takes the new name.
                PadFor(e.id).name = e.name;
                Debug::Log("gamepad connected: " + e.name);
                break;
            case Event::Kind::PadDisconnected: {
                auto it = std::find_if(s.pads.begin(), s.pads.end(),
                                       [&](const Pad& p) { return p.id == e.id; });
                if (it == s.pads.end()) break;
                Debug::Log("gamepad disconnected: " + it->name);
                s.pads.erase(it);
                // Must follow the erase: keys that only the removed pad held are released now,
                // those another pad holds stay down.
                RefreshPadKeys();
                break;
            }
            case Event::Kind::PadButton:
                // Checked before PadFor, so that a key that is no pad key does not create a pad
                // entry.
                if (IsPadKey(e.key)) SetPadButton(PadFor(e.id), e.key, e.down);
                break;
            case Event::Kind::PadAxis:
                // Count is one past the last slot of axes, so it must not reach SetPadAxis.
                if (e.axis != GamepadAxis::Count) SetPadAxis(PadFor(e.id), e.axis, e.v.x);
                break;
        }
    }
    Ramp(s.horizontal, RawHorizontal(), dt);
    Ramp(s.vertical, RawVertical(), dt);
}

void Input::Reset() {
    State& s = S();
    // Drops queued events, pads, touches and the cursor picture too. Held keys vanish without a
    // release edge.
    s = State{};
}

void InputSystem::BeginFrame() {
    // Unscaled time lets the keyboard axes go on ramping while the time scale is 0.
    Input::BeginFrame(Time::unscaledDeltaTime);
}

}  // namespace by
