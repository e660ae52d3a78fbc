#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace by {

class Texture;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the touch screen in this frame. Positions are pixels from the bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The input state of the current frame. Real devices (the window) and tests feed events in
// through the same Inject calls; the events queued since the last frame are applied at the
// start of the next frame (InputSystem), so every frame sees clean down/held/up edges.
class Input {
  public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKeyDown();

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), -1 to 1:
    // the keys ramp toward the pressed direction, fall back to 0 when released and snap
    // through 0 when reversed; GetAxisRaw gives the keys' -1, 0 or 1 at once. Both also
    // follow a gamepad's left stick past its dead zone: keys and stick combine, the larger
    // magnitude wins. "LookX" and "LookY" are the right stick past its dead zone through a
    // response curve (fine aim near the centre), "TriggerLeft" and "TriggerRight" the
    // triggers from 0 to 1; for these GetAxis and GetAxisRaw agree. Unknown names give 0.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);

    // Game actions by name ("Jump", "Menu", "Submit" ...; the table is ButtonBindings), held
    // while any of their keys or pad buttons is. Down in the frame the first of them went
    // down, up in the frame the last was let go. Unknown names give false.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // Gamepads: their buttons are keys (KeyCode::GamepadSouth ...; a trigger is held while
    // pressed past half-way). The number of pads present, and the left stick past its dead
    // zone, -1 to 1 each way, right and up positive (the strongest of several pads).
    static int gamepadCount();
    static Vector2 leftStick();

    // Mouse: position in pixels from the bottom-left, buttons 0 left, 1 right, 2 middle.
    static Vector3 mousePosition();
    static Vector2 mouseDelta();  // motion gathered this frame (also while the cursor is locked)
    static Vector2 mouseScrollDelta();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Cursor: visible or hidden, locked (captured for mouse look: hidden and its motion only in
    // mouseDelta), and a custom picture with its hot spot, in the picture's pixels from its
    // top-left corner as systems count cursor hot spots (null returns to the system cursor).
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);
    static bool cursorLocked();
    static void SetCursorLocked(bool locked);
    static void SetCursor(std::shared_ptr<Texture> picture, Vector2 hotSpot);
    static const std::shared_ptr<Texture>& cursorPicture();
    static Vector2 cursorHotSpot();

    // Event injection (window back end, input scripts, tests).
    static void InjectKey(KeyCode k, bool down);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseMotion(Vector2 delta);  // relative motion while locked
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(Vector2 delta);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectFocusLost();  // releases everything held, pad buttons and sticks too
    // Pads by a number of the back end's (a pad that sends before it is announced is added
    // then). Taking a pad away lets go of what it held.
    static void InjectGamepadConnected(int pad, const std::string& name);
    static void InjectGamepadDisconnected(int pad);
    static void InjectGamepadButton(KeyCode button, bool down, int pad = 0);
    static void InjectGamepadAxis(GamepadAxis axis, float value, int pad = 0);

    // Applies the queued events: called once at the start of each frame.
    static void BeginFrame(float unscaledDt);
    static void Reset();

    // Axis ramp speeds, per second (units of the axis range).
    static inline float axisSensitivity = 3.0f;
    static inline float axisGravity = 3.0f;
    // Fraction of a stick's throw around the centre that counts as rest (worn sticks do not
    // come back to exactly 0); the rest of the throw is stretched over 0 to 1.
    static inline float stickDeadZone = 0.2f;
    // The look stick's response: its value is raised to this power, keeping its sign.
    static inline float lookExponent = 2.0f;
};

// The frame hook that applies queued input at the start of every frame.
class InputSystem : public Subsystem {
  public:
    int priority() const override { return -100; }
    void BeginFrame() override;
};

}  // namespace by
