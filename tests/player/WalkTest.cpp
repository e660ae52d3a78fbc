/*
 * Checks walking, falling, jumping and climbing in a small block world. Most tests start the flat
 * world, hold keys or touch buttons for a set time, and compare the player's movement with the
 * controller's speeds and the blocks' edges. The first test instead leaves the world not running
 * and expects no movement. Several tests let a few frames pass after the release, so that the last
 * intent is used up before measuring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "player/TouchArea.h"
#include "tests/player/ScreenPoints.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/ManageUI.h"
#include "world/GlobalVars.h"

namespace by {
namespace {

using test::PlayerWorldTest;
using test::ScreenCentre;

TEST_F(PlayerWorldTest, BeforeTheWorldRunsNothingMovesOrTurnsThePlayer) {
    ui->SetPanel("pnl_running");
    Frames(2);
    Vector3 at{3.0f, -10.5f, 4.0f};
    // An arbitrary place that is set by hand, so that any gravity, step or turn would show as a
    // difference from it.
    player->transform().SetPosition(at);
    Quaternion facing = player->transform().rotation();
    Quaternion eye = fp->m_Camera->transform().localRotation();
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::Space, KeyCode::R}) Hold(k);
    Input::InjectTouch(0, TouchPhase::Began, ScreenCentre("btn_forward"));
    Input::InjectTouch(1, TouchPhase::Began, {640, 500});
    Frames(1);
    for (int i = 0; i < 30; ++i) {
        // Each frame moves the finger 10 across and 5 up, so the look delta is still not zero when
        // the loop ends.
        Input::InjectTouch(1, TouchPhase::Moved, {640.0f + 10 * i, 500.0f + 5 * i});
        Frames(1);
    }
    ASSERT_EQ(MyInput::my_steering_v, 1.0f);  // the intent is there, the world is not
    ASSERT_NE(TouchArea::instance->delta_pos, Vector2(0, 0));
    // Compared exactly: the player must not have been touched, not merely have moved little.
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(player->transform().rotation(), facing);
    EXPECT_EQ(fp->m_Camera->transform().localRotation(), eye);
}

// Keys held for one second on flat ground, facing +z.
struct WalkCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    std::vector<KeyCode> keys;
    // Need not have length one; the test normalises it.
    Vector3 direction;
};

class WalkTest : public PlayerWorldTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, OneSecondCoversTheRunSpeedsDistanceInTheHeldDirection) {
    StartFlatWorld();
    const WalkCase& c = GetParam();
    Vector3 from = Position();
    for (KeyCode k : c.keys) Hold(k);
    Seconds(1.0f);
    for (KeyCode k : c.keys) Let(k);
    Frames(3);  // the last held frame's intent is still used by the next step
    Vector3 moved = Position() - from;
    Vector3 flat{moved.x, 0.0f, moved.z};
    // The diagonal cases must cover the same distance as one key, not 1.41 times as much.
    EXPECT_NEAR(flat.magnitude(), fp->m_RunSpeed * 1.0f, 0.05f);
    // The dot product of two unit vectors is 1 when they point the same way; 0.999 allows about
    // 2.6 degrees.
    EXPECT_NEAR(Vector3::Dot(flat.normalized(), c.direction.normalized()), 1.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 0.02f);
    EXPECT_TRUE(Grounded());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WalkTest,
    ::testing::Values(WalkCase{"forward", {KeyCode::W}, {0, 0, 1}},
                      WalkCase{"forward_and_right", {KeyCode::W, KeyCode::D}, {1, 0, 1}},
                      WalkCase{"back_and_left", {KeyCode::S, KeyCode::A}, {-1, 0, -1}},
                      WalkCase{"right", {KeyCode::D}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlayerWorldTest, TheButtonsWalkLikeTheKeys) {
    StartFlatWorld();
    Vector3 from = Position();
    Input::InjectTouch(0, TouchPhase::Began, ScreenCentre("btn_forward"));
    Input::InjectTouch(1, TouchPhase::Began, ScreenCentre("btn_right"));
    Seconds(1.0f);
    Input::InjectTouch(0, TouchPhase::Ended, ScreenCentre("btn_forward"));
    Input::InjectTouch(1, TouchPhase::Ended, ScreenCentre("btn_right"));
    Frames(3);
    Vector3 moved = Position() - from;
    EXPECT_NEAR(std::hypot(moved.x, moved.z), fp->m_RunSpeed, 0.05f);
    // Equal parts across and ahead mean a direction of 45 degrees.
    EXPECT_NEAR(moved.x, moved.z, 0.02f);
}

TEST_F(PlayerWorldTest, WalkingOffALedgeStartsTheFallFromRest) {
    StartFlatWorld();
    // A pit three cells deep just ahead.
    for (int x = 8; x <= 17; ++x)
        for (int z = 15; z <= 20; ++z)
            for (int y = kGround - 2; y <= kGround; ++y) SetBlock(x, y, z, "air");
    // Walks until the ground ends; the limit of 200 frames makes a walk that never reaches the pit
    // fail the next check and not hang.
    Hold(KeyCode::W);
    int frames = 0;
    while (Grounded() && frames++ < 200) Frames(1);
    ASSERT_FALSE(Grounded());
    // Not the stick-to-ground speed, and gravity only from here on.
    EXPECT_EQ(fp->m_MoveDir.y, 0.0f);
    float y0 = Position().y;
    Frames(1);
    float g = fp->m_GravityMultiplier * 9.81f;
    // From rest, one step adds a speed of g x dt downward and moves by that speed x dt, hence g x
    // dt squared.
    EXPECT_NEAR(Position().y - y0, -g * kDt * kDt, 0.003f);
    Let(KeyCode::W);
    ASSERT_TRUE(Land());
    // The layers from kGround - 2 to kGround are gone, so the floor lies three blocks lower.
    EXPECT_NEAR(FeetY(), kSurface - 3.0f, 0.1f);
}

TEST_F(PlayerWorldTest, AOneBlockStepIsAWallToWalkAgainstAndAStepToJumpOnto) {
    StartFlatWorld();
    // The raised blocks begin at z = 15, and the checks below measure against that edge.
    Raise({6, 15}, {19, 20}, 1);
    float standing = Position().y;
    Hold(KeyCode::W);
    Seconds(2.0f);
    // The capsule's middle stops one radius short of the wall.
    EXPECT_LT(Position().z, 15.0f - capsule->radius + 0.01f);
    EXPECT_NEAR(Position().y, standing, 0.02f);
    // Forward stays held through the jump and a second after it, which carries the player over the
    // edge once the feet are high enough.
    Hold(KeyCode::Space);
    Seconds(0.3f);
    Let(KeyCode::Space);
    Seconds(1.0f);
    Let(KeyCode::W);
    ASSERT_TRUE(Land());
    EXPECT_GT(Position().z, 15.0f);
    EXPECT_NEAR(FeetY(), kSurface + 1.0f, 0.1f);
}

TEST_F(PlayerWorldTest, NoJumpClearsTwoBlocks) {
    StartFlatWorld();
    Raise({6, 15}, {19, 20}, 2);
    Hold(KeyCode::W);
    Hold(KeyCode::Space);
    float highest = FeetY();
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // The peak is followed frame by frame, since the feet may be anywhere in a jump when the
        // loop ends.
        highest = std::max(highest, FeetY());
    }
    EXPECT_LT(Position().z, 15.0f);
    EXPECT_GT(highest, kSurface + 1.05f);  // high enough for one block
    // Together with the line above this keeps the jump's height between one block and two,
    // whatever the gravity and jump settings are.
    EXPECT_LT(highest, kSurface + 2.0f);
}

}  // namespace
}  // namespace by

namespace by {
namespace {

TEST_F(PlayerWorldTest, UpASlopeTheWalkFollowsTheGroundAtTheFullSpeed) {
    StartFlatWorld();
    // A ramp rising 30 degrees toward +z from just ahead of the player.
    GameObject* ramp = GameObject::Create("ramp");
    ramp->AddComponent<BoxCollider>()->size = {6.0f, 0.2f, 12.0f};
    // A negative turn about x lifts the +z end. Half the length is 6, so the low end lies 6 x sin
    // 30 = 3 below the middle and 6 x cos 30 = 5.2 before it. With the box's thickness counted,
    // the top face starts near z = 13 about level with the ground, leaving no edge to stop at.
    ramp->transform().SetPositionAndRotation({12.5f, kSurface + 2.9f, 18.2f},
                                             Quaternion::Euler(-30.0f, 0.0f, 0.0f));
    // Lets the new collider take its place before the walk starts.
    Frames(2);
    Vector3 from = Position();
    Hold(KeyCode::W);
    Seconds(1.0f);
    Let(KeyCode::W);
    Frames(3);
    Vector3 moved = Position() - from;
    // Part of the second went on the flat, part up the ramp: along the ground the speed stayed
    // the run speed, so the way went up and came out shorter across than on the flat.
    float along = std::hypot(moved.z, moved.y);
    EXPECT_GT(moved.y, 0.5f);
    // On the ramp only cos 30, about 0.87, of the speed goes across.
    EXPECT_LT(moved.z, fp->m_RunSpeed - 0.2f);
    // This is the straight line from start to end, slightly shorter than the bent path, which the
    // tolerance allows for.
    EXPECT_NEAR(along, fp->m_RunSpeed, 0.15f);
}

}  // namespace
}  // namespace by
