#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

constexpr float kDt = 1.0f / 60.0f;  // the key ramp of 3 a second moves 0.05 a frame
using K = KeyCode;
using A = GamepadAxis;

using GamepadTest = test::EngineTest;

TEST_F(GamepadTest, EveryPadButtonIsAKeyWithDownHeldAndUpEdges) {
    for (int i = static_cast<int>(K::GamepadSouth); i <= static_cast<int>(K::GamepadDPadRight);
         ++i) {
        auto k = static_cast<KeyCode>(i);
        SCOPED_TRACE(KeyName(k));
        Input::InjectGamepadButton(k, true);
        Step(1, kDt);
        EXPECT_TRUE(Input::GetKeyDown(k));
        EXPECT_TRUE(Input::GetKey(k));
        Step(1, kDt);
        EXPECT_FALSE(Input::GetKeyDown(k));
        EXPECT_TRUE(Input::GetKey(k));
        Input::InjectGamepadButton(k, false);
        Step(1, kDt);
        EXPECT_TRUE(Input::GetKeyUp(k));
        EXPECT_FALSE(Input::GetKey(k));
    }
    // Keyboard keys cannot be pressed through a pad.
    Input::InjectGamepadButton(K::Space, true);
    Step(1, kDt);
    EXPECT_FALSE(Input::GetKey(K::Space));
}

TEST_F(GamepadTest, ATriggerIsHeldPastHalfWayAndLetGoALittleBelowIt) {
    struct Press {
        float value;
        bool held;
    };
    const Press presses[] = {{0.3f, false},  {0.49f, false}, {0.5f, true},
                             {0.45f, true},  {0.9f, true},   {0.39f, false},
                             {0.45f, false}, {1.0f, true},   {0.0f, false}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.value);
        Input::InjectGamepadAxis(A::RightTrigger, p.value);
        Step(1, kDt);
        EXPECT_EQ(Input::GetKey(K::GamepadRightTrigger), p.held);
        EXPECT_FLOAT_EQ(Input::GetAxis("TriggerRight"), p.value);
        EXPECT_FALSE(Input::GetKey(K::GamepadLeftTrigger));
    }
    // Reported as a button, a trigger is all the way in or out.
    Input::InjectGamepadButton(K::GamepadLeftTrigger, true);
    Step(1, kDt);
    EXPECT_TRUE(Input::GetKeyDown(K::GamepadLeftTrigger));
    EXPECT_FLOAT_EQ(Input::GetAxis("TriggerLeft"), 1.0f);
}

// Keys held for some frames and the left stick where it is, and the axes that gives.
struct MergeCase {
    const char* what;
    std::vector<KeyCode> keys;
    int frames;
    Vector2 stick;
    float horizontal, vertical;  // GetAxis
    float rawHorizontal;         // GetAxisRaw
};

class StickMergeTest : public test::EngineTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(StickMergeTest, KeysAndStickCombineAndTheLargerWins) {
    const MergeCase& c = GetParam();
    for (KeyCode k : c.keys) Input::InjectKey(k, true);
    Input::InjectGamepadAxis(A::LeftX, c.stick.x);
    Input::InjectGamepadAxis(A::LeftY, c.stick.y);
    Step(c.frames, kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-4f);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.rawHorizontal, 1e-4f);
    // The left stick never looks around.
    EXPECT_EQ(Input::GetAxis("LookX"), 0.0f);
    EXPECT_EQ(Input::GetAxis("LookY"), 0.0f);
}

// The dead zone is 0.2 of the throw; past it the rest is stretched over 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickMergeTest,
    ::testing::Values(MergeCase{"StickAtRest", {}, 1, {0, 0}, 0, 0, 0},
                      MergeCase{"InsideTheDeadZone", {}, 1, {0.15f, -0.12f}, 0, 0, 0},  // 0.19 long
                      MergeCase{"JustPastTheDeadZone", {}, 1, {0.28f, 0}, 0.1f, 0, 0.1f},
                      MergeCase{"HalfWayPastIt", {}, 1, {0.6f, 0}, 0.5f, 0, 0.5f},
                      MergeCase{"UpIsPositive", {}, 1, {0, 0.6f}, 0, 0.5f, 0},
                      MergeCase{"FullThrow", {}, 1, {-1, 0}, -1, 0, -1},
                      // The zone is round: a diagonal of length 0.6 keeps its direction.
                      MergeCase{"Diagonal", {}, 1, {0.36f, 0.48f}, 0.3f, 0.4f, 0.3f},
                      // Square pads reach past 1 in the corners: the length is held to 1.
                      MergeCase{"Corner", {}, 1, {1, 1}, 0.70711f, 0.70711f, 0.70711f},
                      // One frame of D ramps to 0.05: the stick's -0.5 is larger.
                      MergeCase{"StickBeatsAKeyStillRamping", {K::D}, 1, {-0.6f, 0}, -0.5f, 0, 1},
                      MergeCase{"KeyAtFullBeatsAHalfStick", {K::D}, 30, {-0.6f, 0}, 1, 0, 1},
                      MergeCase{
                          "KeyOnOneAxisStickOnTheOther", {K::W}, 4, {0.6f, 0}, 0.5f, 0.2f, 0.5f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GamepadTest, TheRightStickLooksThroughADeadZoneAndACurve) {
    struct Case {
        Vector2 stick;
        float lookX, lookY;
    } cases[] = {
        {{0.1f, 0.15f}, 0, 0},            // rest
        {{0.6f, 0}, 0.25f, 0},            // half past the dead zone, squared
        {{0, -1}, 0, -1},                 // full throw stays full
        {{-0.36f, 0.48f}, -0.15f, 0.2f},  // length 0.5 after the zone, 0.25 after the curve
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
        Input::InjectGamepadAxis(A::RightX, c.stick.x);
        Input::InjectGamepadAxis(A::RightY, c.stick.y);
        Step(1, kDt);
        EXPECT_NEAR(Input::GetAxis("LookX"), c.lookX, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("LookY"), c.lookY, 1e-4f);
        EXPECT_NEAR(Input::GetAxisRaw("LookX"), c.lookX, 1e-4f);
        // The right stick never walks.
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(GamepadTest, PadsComeAndGoAndWhatAPadHeldIsLetGoWithIt) {
    Input::InjectGamepadConnected(3, "Pad A");
    Input::InjectGamepadConnected(7, "Pad B");
    Step(1, kDt);
    EXPECT_EQ(Input::gamepadCount(), 2);
    EXPECT_TRUE(Debug::Contains("gamepad connected: Pad A"));
    EXPECT_TRUE(Debug::Contains("gamepad connected: Pad B"));

    // Both hold south; only A holds the trigger and tilts its stick.
    Input::InjectGamepadButton(K::GamepadSouth, true, 3);
    Input::InjectGamepadButton(K::GamepadSouth, true, 7);
    Input::InjectGamepadButton(K::GamepadStart, true, 3);
    Input::InjectGamepadAxis(A::LeftTrigger, 0.8f, 3);
    Input::InjectGamepadAxis(A::LeftX, 1.0f, 3);
    Input::InjectGamepadAxis(A::LeftX, -0.6f, 7);
    Step(1, kDt);
    ASSERT_TRUE(Input::GetKey(K::GamepadStart));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);  // the strongest pad's stick

    Input::InjectGamepadDisconnected(3);
    Step(1, kDt);
    EXPECT_TRUE(Debug::Contains("gamepad disconnected: Pad A"));
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_TRUE(Input::GetKeyUp(K::GamepadStart));
    EXPECT_TRUE(Input::GetKeyUp(K::GamepadLeftTrigger));
    EXPECT_EQ(Input::GetAxis("TriggerLeft"), 0.0f);
    EXPECT_TRUE(Input::GetKey(K::GamepadSouth));  // B still holds it
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);

    Input::InjectGamepadDisconnected(7);
    Input::InjectGamepadDisconnected(9);  // never there: nothing happens
    Step(1, kDt);
    EXPECT_TRUE(Input::GetKeyUp(K::GamepadSouth));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_EQ(Debug::Count("gamepad disconnected: Pad B"), 1);
}

TEST_F(GamepadTest, LosingTheFocusLetsGoOfPadButtonsAndSticks) {
    Input::InjectGamepadConnected(0, "Pad");
    Input::InjectGamepadButton(K::GamepadNorth, true);
    Input::InjectGamepadAxis(A::LeftY, 1.0f);
    Input::InjectGamepadAxis(A::RightX, 1.0f);
    Step(1, kDt);
    Input::InjectFocusLost();
    Step(1, kDt);
    EXPECT_TRUE(Input::GetKeyUp(K::GamepadNorth));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("LookX"), 0.0f);
    EXPECT_EQ(Input::gamepadCount(), 1);  // the pad is still plugged in
    // A new press after the focus came back is a new press.
    Input::InjectGamepadButton(K::GamepadNorth, true);
    Step(1, kDt);
    EXPECT_TRUE(Input::GetKeyDown(K::GamepadNorth));
}

}  // namespace
}  // namespace by
