#include <gtest/gtest.h>

#include <string>

#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "tests/player/ScreenPoints.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
namespace {

using test::ScreenCentre;

class FlyTest : public test::PlayerWorldTest {
  protected:
    void TapFly() {
        Input::InjectTouch(0, TouchPhase::Began, ScreenCentre("btn_fly"));
        Input::InjectTouch(0, TouchPhase::Ended, ScreenCentre("btn_fly"));
        Frames(1);
    }
    // An upward drag on the look area, the finger resting a while before it lifts: the
    // view goes on turning by the last drag and stops at straight up.
    void LookStraightUp() {
        Input::InjectTouch(3, TouchPhase::Began, {640, 200});
        Frames(1);
        Input::InjectTouch(3, TouchPhase::Moved, {640, 600});
        Frames(4);
        Input::InjectTouch(3, TouchPhase::Ended, {640, 600});
        Frames(1);
    }
    Vector3 During(KeyCode k, float seconds) {
        Vector3 from = Position();
        if (k != KeyCode::None) Hold(k);
        Seconds(seconds);
        if (k != KeyCode::None) Let(k);
        Frames(2);
        return Position() - from;
    }
};

TEST_F(FlyTest, FlightIsLevelWhereverTheCameraLooksAndUpDownGoAtTheSameSpeed) {
    StartFlatWorld();
    TapFly();
    ASSERT_TRUE(fp->fly_mode);
    float speed = fp->m_FlySpeed;
    EXPECT_GT(speed, fp->m_RunSpeed);  // flying covers ground faster than running
    Vector3 up = During(KeyCode::R, 1.0f);
    EXPECT_NEAR(up.y, speed, 0.05f);
    LookStraightUp();
    ASSERT_GT(Vector3::Dot(fp->m_Camera->transform().forward(), Vector3::up()), 0.999f);
    Vector3 ahead = During(KeyCode::W, 1.0f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, speed, 0.05f);
    Vector3 down = During(KeyCode::F, 0.6f);
    EXPECT_NEAR(down.y, -0.6f * speed, 0.05f);
    // Held in the air with nothing pressed: no gravity while flying.
    Vector3 still = During(KeyCode::None, 1.0f);
    EXPECT_EQ(still, Vector3::zero());
}

TEST_F(FlyTest, ToggledBackTheMoveFallsAndJumpsAgain) {
    StartFlatWorld();
    TapFly();
    During(KeyCode::R, 0.6f);
    ASSERT_FALSE(Grounded());
    TapFly();
    EXPECT_FALSE(fp->fly_mode);
    EXPECT_TRUE(test::AnyNamed("btn_jump")->activeInHierarchy());
    EXPECT_FALSE(test::AnyNamed("btn_up")->activeInHierarchy());
    EXPECT_FALSE(test::AnyNamed("btn_down")->activeInHierarchy());
    ASSERT_TRUE(Land());
    EXPECT_NEAR(FeetY(), kSurface, 0.1f);
    // The up key means nothing while walking.
    Vector3 moved = During(KeyCode::R, 0.5f);
    EXPECT_NEAR(moved.y, 0.0f, 0.02f);
}

}  // namespace
}  // namespace by
