/*
 * Sends device events into the window system and checks what Input, Screen and the engine report
 * after the next Step. An event takes effect in the frame that Step runs, so the tests send
 * events, step, and then read; a key's down state holds for one frame. Positions are flipped on
 * the way, since the device counts y from the top and the game from the bottom. The last tests
 * cover the cursor picture and the gamepad in the same manner.
 */
#include <gtest/gtest.h>

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/window/SystemEvents.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

using Ev = SystemEvents;

// The device events arrive through the window system's queue, as a real keyboard, mouse or
// touch screen would deliver them. The hidden window is 160 x 120 in both window units and
// pixels.
class WindowBackendTest : public RenderTest {};

// Pairs a key's name in the window system with the code the game should see for it.
struct KeyCase {
    const char* systemName;
    KeyCode key;
};

TEST_P(WindowBackendTest, KeysArriveByTheirPlaceOnTheKeyboard) {
    const KeyCase keys[] = {
        {"W", KeyCode::W},
        {"A", KeyCode::A},
        {"Z", KeyCode::Z},
        {"1", KeyCode::Alpha1},
        {"6", KeyCode::Alpha6},
        {"0", KeyCode::Alpha0},
        {"Keypad 0", KeyCode::Keypad0},
        {"Keypad 2", KeyCode::Keypad2},
        {"Keypad 4", KeyCode::Keypad4},
        {"Keypad 6", KeyCode::Keypad6},
        {"Keypad 8", KeyCode::Keypad8},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"Backspace", KeyCode::Backspace},
        {"Right Shift", KeyCode::RightShift},
        {"Left Shift", KeyCode::LeftShift},
        {"Space", KeyCode::Space},
        {"Escape", KeyCode::Escape},
        {"Return", KeyCode::Return},
        {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"F1", KeyCode::F1},
        {"F3", KeyCode::F3},
        {"F10", KeyCode::F10},
        {"F12", KeyCode::F12},
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.systemName);
        // Stops at a name the window system does not know, as the checks after it would then mean
        // nothing.
        ASSERT_TRUE(Ev::Key(k.systemName, true));
        Step();
        EXPECT_TRUE(Input::GetKeyDown(k.key));
        // Held keys repeat; a repeat is no new press.
        Ev::Key(k.systemName, true, true);
        Step();
        EXPECT_TRUE(Input::GetKey(k.key));
        EXPECT_FALSE(Input::GetKeyDown(k.key));
        Ev::Key(k.systemName, false);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(k.key));
    }
}

TEST_P(WindowBackendTest, MouseArrivesInPixelsFromTheBottomLeft) {
    Step();
    EXPECT_EQ(Screen::width, kWidth);
    EXPECT_EQ(Screen::height, kHeight);
    Ev::MouseMove(10, 20, 0, 0);
    Step();
    // The window is 120 high, so y 20 from the top becomes 120 - 20 = 100.
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 100, 0));
    Ev::MouseButton(Ev::Button::Left, true, 30, 40);
    Ev::MouseButton(Ev::Button::Right, true, 30, 40);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 80, 0));
    // No move was sent: the button events carry the position, and the delta runs from (10, 100) to
    // (30, 80).
    EXPECT_EQ(Input::mouseDelta(), Vector2(20, -20));
    Ev::MouseButton(Ev::Button::Middle, true, 30, 40);
    Ev::MouseButton(Ev::Button::Left, false, 30, 40);
    Ev::Wheel(0, -2);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
    // The mouse events a touch screen sends beside its fingers are not a second pointer.
    Ev::MouseMove(150, 5, 120, -35, true);
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 80, 0));
}

TEST_P(WindowBackendTest, ScreenAndPictureFollowTheWindowSize) {
    // Puts the window back to its usual size when the test leaves its scope, however it ends.
    struct RestoreSize {
        Window& w;
        ~RestoreSize() { w.SetSize(kWidth, kHeight); }
    } restore{*window};
    window->SetSize(200, 100);
    Texture f = Frame();
    EXPECT_EQ(Screen::width, 200);
    EXPECT_EQ(Screen::height, 100);
    EXPECT_EQ(f.width(), 200);
    EXPECT_EQ(f.height(), 100);
    // Pointer positions flip against the new height.
    Ev::MouseMove(10, 20, 0, 0);
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 80, 0));
}

TEST_P(WindowBackendTest, LockedCursorGivesRelativeMotionWithYUp) {
    Ev::MouseMove(50, 50, 0, 0);
    Step();
    Input::SetCursorLocked(true);
    Step();
    // The cursor's position stays the same and only the motion in the last two arguments differs.
    // The moves of one frame add up: 5 + 1 = 6 across, and 3 - 1 = 2 down, which is -2 with y up.
    Ev::MouseMove(50, 50, 5, 3);
    Ev::MouseMove(50, 50, 1, -1);
    Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(6, -2));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 70, 0));
    // Unlocked again so the lock does not stay set after the test.
    Input::SetCursorLocked(false);
    Step();
}

TEST_P(WindowBackendTest, FingersGetSmallIdsAndPixelPositions) {
    // Positions are fractions of the window from its top left: 0.25 * 160 = 40 across and (1 -
    // 0.5) * 120 = 60 up, and for the second finger 120 and 90.
    Ev::Finger(7001, Ev::FingerPhase::Down, 0.25f, 0.5f);
    Ev::Finger(7002, Ev::FingerPhase::Down, 0.75f, 0.25f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 60));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(120, 90));
    Ev::Finger(7002, Ev::FingerPhase::Move, 0.8f, 0.25f);
    Ev::Finger(7001, Ev::FingerPhase::Up, 0.25f, 0.5f);
    Step();
    // 0.8 * 160 = 128, 8 further than 120. The lifted finger is still listed in this frame, so the
    // second keeps index 1.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(8, 0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A new finger takes the smallest number that is free again.
    Ev::Finger(7003, Ev::FingerPhase::Down, 0.5f, 0.5f);
    Step();
    // The ended touch has now left the list, so finger 7002 is at index 0 with id 1 and the new
    // one at index 1 with id 0: an index is not an id.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_P(WindowBackendTest, LosingFocusReleasesEverythingAndClosingQuits) {
    Ev::Key("W", true);
    Ev::Finger(1, Ev::FingerPhase::Down, 0.5f, 0.5f);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Screen::focused);
    // Neither the key nor the finger gets its own release event; losing the focus must end both,
    // the touch as Canceled rather than Ended.
    Ev::FocusLost(window->id());
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Screen::focused) << "the game is told, to pause";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The finger's later events find no finger to move.
    Ev::Finger(1, Ev::FingerPhase::Move, 0.6f, 0.5f);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    Ev::FocusGained(window->id());
    Step();
    EXPECT_TRUE(Screen::focused);
    EXPECT_FALSE(engine->quitRequested());
    Ev::Quit();
    Step();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_P(WindowBackendTest, CustomCursorPictureAndBackToTheSystemCursor) {
    Step();
    EXPECT_FALSE(windowSystem->showsCustomCursor());
    auto hand = SolidTexture(32, 32, Color::white());
    // Beyond the picture: its last pixel across, as asked down.
    Input::SetCursor(hand, {120, 20});
    Step();
    EXPECT_TRUE(windowSystem->showsCustomCursor());
    // 32 pixels across make 31 the last column, so 120 is cut to 31 while 20 already lies inside.
    EXPECT_EQ(windowSystem->cursorHotSpot(), Vector2Int(31, 20));
    // The same picture pointing elsewhere is made again with the new hot spot.
    Input::SetCursor(hand, {9.6f, 4.4f});
    Step();
    EXPECT_TRUE(windowSystem->showsCustomCursor());
    // Fractions go to the nearest pixel: 9.6 becomes 10 and 4.4 becomes 4.
    EXPECT_EQ(windowSystem->cursorHotSpot(), Vector2Int(10, 4));
    Input::SetCursor(nullptr, {0, 0});
    Step();
    EXPECT_FALSE(windowSystem->showsCustomCursor());
}

TEST_P(WindowBackendTest, PadEventsArriveAsKeysAndAxesWithUpPositive) {
    // The devices stay untouched in tests; the events come as an opened pad would send them.
    EXPECT_FALSE(windowSystem->gamepadsStarted());
    const std::pair<const char*, KeyCode> buttons[] = {
        {"a", KeyCode::GamepadSouth},
        {"b", KeyCode::GamepadEast},
        {"x", KeyCode::GamepadWest},
        {"y", KeyCode::GamepadNorth},
        {"leftshoulder", KeyCode::GamepadLeftShoulder},
        {"rightshoulder", KeyCode::GamepadRightShoulder},
        {"leftstick", KeyCode::GamepadLeftStick},
        {"rightstick", KeyCode::GamepadRightStick},
        {"start", KeyCode::GamepadStart},
        {"back", KeyCode::GamepadBack},
        {"dpup", KeyCode::GamepadDPadUp},
        {"dpdown", KeyCode::GamepadDPadDown},
        {"dpleft", KeyCode::GamepadDPadLeft},
        {"dpright", KeyCode::GamepadDPadRight},
    };
    for (const auto& [name, key] : buttons) {
        SCOPED_TRACE(name);
        // The 4 is the pad's id, the same for its buttons, its axes and its removal.
        ASSERT_TRUE(Ev::GamepadButton(4, name, true));
        Step();
        EXPECT_TRUE(Input::GetKeyDown(key));
        Ev::GamepadButton(4, name, false);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
    // Up on the device is negative; in the game it is positive. Full throw is 32767.
    Ev::GamepadAxis(4, "lefty", -32768);
    Ev::GamepadAxis(4, "leftx", 32767);
    Ev::GamepadAxis(4, "righty", 32767);
    Ev::GamepadAxis(4, "righttrigger", 32767);
    Ev::GamepadButton(4, "a", true);
    Step();
    // Both axes at full throw would make a vector longer than 1, so the stick is scaled to length
    // 1: 1 / sqrt(2) = 0.7071 each. The extra step of -32768 over 32767 does not show.
    EXPECT_FLOAT_EQ(Input::leftStick().y, 0.70710677f);
    EXPECT_FLOAT_EQ(Input::leftStick().x, 0.70710677f);
    EXPECT_FLOAT_EQ(Input::GetAxis("LookY"), -1.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::GamepadRightTrigger));
    // Unplugged, the pad lets go of all it held.
    Ev::GamepadRemoved(4);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadSouth));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadRightTrigger));
    EXPECT_EQ(Input::leftStick(), Vector2(0, 0));
    // No pad button has this name, so the event is refused.
    EXPECT_FALSE(Ev::GamepadButton(4, "jump", true));
}

INSTANTIATE_TEST_SUITE_P(Apis, WindowBackendTest, ::testing::Values(Api::Core), ApiName);

}  // namespace
}  // namespace by::test
