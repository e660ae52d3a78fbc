/*
 * Plays the flat world with an injected gamepad and checks movement, turning, jumping, flying and
 * the exit panel by their measured result. An axis or button keeps its injected value until
 * another is injected, so tests recentre a stick or release a button to end an action, then run a
 * few frames to let it play out. Expected distances come from the controller's own speeds, while
 * turn rates are written out as numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/ManageUI.h"

namespace by {
namespace {

using A = GamepadAxis;

class GamepadPlayTest : public test::PlayerWorldTest {
  protected:
    void Stick(A x, A y, Vector2 at) {
        Input::InjectGamepadAxis(x, at.x);
        Input::InjectGamepadAxis(y, at.y);
    }
    void Press(KeyCode k, bool down) { Input::InjectGamepadButton(k, down); }
    float Yaw() const { return player->transform().eulerAngles().y; }
    float Pitch() const {
        // The y of the unit forward vector is the sine of the pitch. Rounding can push it just
        // past 1, where asin gives NaN, hence the clamp; 57.2957795 turns radians into degrees.
        Vector3 f = fp->m_Camera->transform().forward();
        return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 57.2957795f;
    }
};

// The left stick held for one second on flat ground, facing +z; the dead zone is 0.2.
struct StickWalk {
    const char* what;
    Vector2 stick;
    float speedPart;  // of the run speed
    Vector3 direction;
};

class StickWalkTest : public GamepadPlayTest, public ::testing::WithParamInterface<StickWalk> {};

TEST_P(StickWalkTest, TheStickWalksAtThePartOfTheSpeedItIsTilted) {
    const StickWalk& c = GetParam();
    StartFlatWorld();
    Vector3 from = Position();
    Stick(A::LeftX, A::LeftY, c.stick);
    Seconds(1.0f);
    Stick(A::LeftX, A::LeftY, {0, 0});
    Frames(3);  // the last held frame's intent is still used by the next step
    Vector3 moved = Position() - from;
    Vector3 flat{moved.x, 0.0f, moved.z};
    EXPECT_NEAR(flat.magnitude(), fp->m_RunSpeed * c.speedPart, 0.05f);
    // A stick inside the dead zone leaves no direction to compare.
    if (c.speedPart > 0) {
        EXPECT_NEAR(Vector3::Dot(flat.normalized(), c.direction.normalized()), 1.0f, 1e-3f);
    }
    EXPECT_NEAR(moved.y, 0.0f, 0.02f);
    EXPECT_TRUE(Grounded());
}

// The tilt is rescaled past the dead zone: 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The slanted
// stick has length 1, since 0.36 + 0.64 = 1, and so the full speed, while (0.12, 0.1) is about
// 0.16 long and moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Tilts, StickWalkTest,
    ::testing::Values(StickWalk{"FullForward", {0, 1}, 1.0f, {0, 0, 1}},
                      StickWalk{"HalfForward", {0, 0.6f}, 0.5f, {0, 0, 1}},
                      StickWalk{"FullRight", {1, 0}, 1.0f, {1, 0, 0}},
                      StickWalk{"BackAndLeft", {-0.6f, -0.8f}, 1.0f, {-0.6f, 0, -0.8f}},
                      StickWalk{"InsideTheDeadZone", {0.12f, 0.1f}, 0.0f, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GamepadPlayTest, AKeyHeldBeatsAWeakerStickAndAStrongerStickBeatsNothing) {
    StartFlatWorld();
    Input::InjectKey(KeyCode::W, true);
    // 0.6 long, 0.5 past the dead zone: 0.3 right and 0.4 back.
    Stick(A::LeftX, A::LeftY, {0.36f, -0.48f});
    Frames(1);
    // The key's 1 and the stick's 0.4 back pull in opposite ways, and the larger is taken whole
    // rather than their sum; sideways no key is held, so the stick's 0.3 stands.
    EXPECT_EQ(MyInput::my_steering_v, 1.0f);
    EXPECT_NEAR(MyInput::my_steering_h, 0.3f, 1e-4f);
    // The mirrored arrows keep the stick's sides.
    input->SwitchSteeringSides();
    Frames(1);
    EXPECT_NEAR(MyInput::my_steering_h, 0.3f, 1e-4f);
}

TEST_F(GamepadPlayTest, TheRightStickTurnsAtItsRateWhateverTheFrameRate) {
    StartFlatWorld();
    // Inside this test the name Frames is this struct and hides the fixture's Frames(), so the
    // loop calls Step() with a count and a time step. Each pair lasts half a second: 25 x 0.02, 50
    // x 0.01 and 15 / 30.
    struct Frames {
        int count;
        float dt;
    } rates[] = {{25, 0.02f}, {50, 0.01f}, {15, 1.0f / 30.0f}};
    float yaw = Yaw();
    for (const Frames& r : rates) {
        SCOPED_TRACE(r.dt);
        Stick(A::RightX, A::RightY, {1, 0});
        Step(r.count, r.dt);
        // Half a second at 180 degrees a second.
        yaw += 90.0f;
        // The expected total only grows, so it is wrapped to one turn before it is compared with
        // the angle read back.
        EXPECT_NEAR(Yaw(), std::fmod(yaw, 360.0f), 0.02f);
        Stick(A::RightX, A::RightY, {0, 0});
        Step(3, r.dt);
        EXPECT_NEAR(Yaw(), std::fmod(yaw, 360.0f), 0.02f);
    }
}

TEST_F(GamepadPlayTest, TheRightStickPitchesUpAndTurnsSlowlyNearItsCentre) {
    StartFlatWorld();
    float pitch0 = Pitch();
    Stick(A::RightX, A::RightY, {0, 1});
    Frames(25);  // half a second at 120 degrees a second
    EXPECT_NEAR(Pitch(), pitch0 + 60.0f, 0.05f);
    Stick(A::RightX, A::RightY, {0, 0});
    Frames(2);
    // Half past the dead zone is a quarter of the rate through the curve: 45 degrees a
    // second sideways.
    float yaw0 = Yaw();
    Stick(A::RightX, A::RightY, {0.6f, 0});
    Seconds(1.0f);
    EXPECT_NEAR(Yaw(), yaw0 + 45.0f, 0.05f);
    EXPECT_NEAR(Pitch(), pitch0 + 60.0f, 0.05f);
}

TEST_F(GamepadPlayTest, SouthJumpsNorthSwitchesFlyingAndTheShouldersFlyUpAndDown) {
    StartFlatWorld();
    float standing = Position().y;
    Press(KeyCode::GamepadSouth, true);
    Frames(5);
    Press(KeyCode::GamepadSouth, false);
    EXPECT_GT(Position().y, standing + 0.1f);
    ASSERT_TRUE(Land());

    Press(KeyCode::GamepadNorth, true);
    Frames(3);  // held: one switch
    Press(KeyCode::GamepadNorth, false);
    Frames(1);
    ASSERT_TRUE(fp->fly_mode);
    ASSERT_TRUE(input->fly_mode);
    float y0 = Position().y;
    Press(KeyCode::GamepadRightShoulder, true);
    Seconds(1.0f);
    Press(KeyCode::GamepadRightShoulder, false);
    Frames(2);
    EXPECT_NEAR(Position().y - y0, fp->m_FlySpeed, 0.1f);
    float y1 = Position().y;
    Press(KeyCode::GamepadLeftShoulder, true);
    Seconds(0.5f);
    Press(KeyCode::GamepadLeftShoulder, false);
    Frames(2);
    EXPECT_NEAR(Position().y - y1, -0.5f * fp->m_FlySpeed, 0.1f);

    Press(KeyCode::GamepadNorth, true);
    Frames(1);
    Press(KeyCode::GamepadNorth, false);
    Frames(1);
    EXPECT_FALSE(fp->fly_mode);
}

TEST_F(GamepadPlayTest, StartOpensTheExitQuestionOncePerPressAndClosesItAgain) {
    StartFlatWorld();
    ASSERT_EQ(ui->curr_pnl, "pnl_running");
    Press(KeyCode::GamepadStart, true);
    // Held for four frames, a press that acted on each of them would open and close the panel
    // twice and end on pnl_running.
    Frames(4);
    EXPECT_EQ(ui->curr_pnl, "pnl_exit");
    Press(KeyCode::GamepadStart, false);
    // This frame lets the button be seen up between the two presses.
    Frames(1);
    Press(KeyCode::GamepadStart, true);
    Frames(1);
    Press(KeyCode::GamepadStart, false);
    Frames(1);
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
}

}  // namespace
}  // namespace by
