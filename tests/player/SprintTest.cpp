/*
 * Checks how sprinting starts and ends, by the Shift key, by tapping forward twice on keys or
 * screen, and while flying. Most checks compare the ground covered in one second with the
 * controller's speed settings, so a distance can be read directly as a speed.
 */
#include <gtest/gtest.h>

#include "platform/app/Prefs.h"
#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "tests/player/ScreenPoints.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
namespace {

class SprintTest : public test::PlayerWorldTest {
  protected:
    // Ground covered walking forward for a second with the given extra key held.
    float Forward(KeyCode extra) {
        Vector3 from = Position();
        // The extra key goes down before forward, so the sprint covers the whole second and not
        // just a part of it.
        if (extra != KeyCode::None) Hold(extra);
        Hold(KeyCode::W);
        Seconds(1.0f);
        Let(KeyCode::W);
        if (extra != KeyCode::None) Let(extra);
        Frames(2);
        return (Position() - from).magnitude();
    }
};

TEST_F(SprintTest, ShiftOrADoubleTapOfForwardSprintsUntilForwardIsLetGo) {
    StartFlatWorld();
    float run = Forward(KeyCode::None);
    float sprint = Forward(KeyCode::LeftShift);
    EXPECT_NEAR(run, fp->m_RunSpeed, 0.3f);
    EXPECT_NEAR(sprint, fp->m_SprintSpeed, 0.4f);
    // Guards against settings so close together that both checks above would pass at one speed.
    EXPECT_GT(sprint, run * 1.3f);

    // A quick tap, then held: sprinting; let go and held again later: running.
    Hold(KeyCode::W);
    Frames(2);
    Let(KeyCode::W);
    Frames(2);
    // Forward makes the second press itself, two frames after the first was let go, which
    // completes the double tap.
    EXPECT_NEAR(Forward(KeyCode::None), fp->m_SprintSpeed, 0.4f);
    EXPECT_FALSE(MyInput::sprint);
    // The pause keeps the next press from pairing with the last one as another double tap.
    Seconds(1.0f);
    EXPECT_NEAR(Forward(KeyCode::None), fp->m_RunSpeed, 0.3f);
}

TEST_F(SprintTest, TappingTheForwardButtonTwiceSprintsOnATouchScreen) {
    StartFlatWorld();
    Vector2 at = test::ScreenCentre("btn_forward");
    Input::InjectTouch(4, TouchPhase::Began, at);
    Frames(2);
    Input::InjectTouch(4, TouchPhase::Ended, at);
    Frames(2);
    Input::InjectTouch(4, TouchPhase::Began, at);
    Frames(3);
    EXPECT_TRUE(MyInput::sprint);
    // Letting the button go must end the sprint by the next frame.
    Input::InjectTouch(4, TouchPhase::Ended, at);
    Frames(1);
    EXPECT_FALSE(MyInput::sprint);
}

TEST_F(SprintTest, FlyingIsFasterThanRunningAndSprintingDoublesIt) {
    StartFlatWorld();
    EXPECT_GT(fp->m_FlySpeed, fp->m_RunSpeed);
    // The controller and the input object each hold a fly flag, and both are set so that they
    // agree.
    fp->FlyMode(true);
    input->fly_mode = true;
    float fly = Forward(KeyCode::None);
    float fast = Forward(KeyCode::LeftShift);
    EXPECT_NEAR(fly, fp->m_FlySpeed, 0.3f);
    EXPECT_NEAR(fast, fp->m_FlySpeed * fp->m_FlySprintFactor, 0.6f);
}

}  // namespace
}  // namespace by
