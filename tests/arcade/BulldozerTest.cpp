/*
 * Drives the bulldozer in a started level and checks its place, heading, engine sound and tracks.
 * Most tests write h and v straight into ArcadeInput and set sensitivity and goBackRate to 0,
 * which keeps the input from easing those values away; the others inject keys. Steering is counted
 * per frame while travel is counted per second, so the expected numbers depend on the frame length
 * in the first case and not in the second. The last test leaves this bulldozer aside and checks
 * BulldozerRb, which moves on physics steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/ArcadeInput.h"
#include "arcade/Bulldozer.h"
#include "arcade/BulldozerRb.h"
#include "arcade/Track.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

class BulldozerTest : public ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        OpenLevel(1);
        StartGame();
        dozer = bulldozer().GetComponent<Bulldozer>();
        input = ArcadeInput::instance;
    }
    // In degrees and wrapping at 360, so two headings are compared through Mathf::DeltaAngle and
    // not by subtraction.
    float Heading() const { return bulldozer().transform().eulerAngles().y; }
    Bulldozer* dozer = nullptr;
    ArcadeInput* input = nullptr;
};

TEST_F(BulldozerTest, FullSteeringTurnsByVrotEachFrameWhateverTheFrameRate) {
    struct Case {
        float fps;
        float degreesInASecond;
    } cases[] = {{60.0f, 84.0f}, {30.0f, 42.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        bulldozer().transform().SetEulerAngles({0, 0, 0});
        dozer->steerH = 0.0f;
        input->h = 1.0f;  // held at full by hand
        input->sensitivity = 0.0f;
        input->goBackRate = 0.0f;
        // One frame takes up the new steering before the starting heading is read, so the measured
        // stretch has full steering throughout.
        Step(1, 1.0f / c.fps);
        float start = Heading();
        Step(static_cast<int>(c.fps), 1.0f / c.fps);
        EXPECT_NEAR(Mathf::DeltaAngle(start, Heading()), c.degreesInASecond, 0.05f);
    }
}

TEST_F(BulldozerTest, TheOnScreenInputWinsAndLettingGoOfEverythingStops) {
    Input::InjectKey(KeyCode::UpArrow, true);
    Step(30);
    EXPECT_GT(dozer->steerV, 0.9f);
    // The screen's reverse wins over the keyboard's forward.
    input->v = -0.5f;
    input->sensitivity = input->goBackRate = 0.0f;
    Step();
    // The screen's value replaces the keyboard's. Adding the two would give about +0.5 here
    // instead of -0.5.
    EXPECT_EQ(dozer->steerV, -0.5f);
    Input::InjectKey(KeyCode::UpArrow, false);
    input->v = 0.0f;
    // The keyboard's axis eases back to 0 over a third of a second, and then it stands.
    Step(30);
    EXPECT_EQ(dozer->steerV, 0.0f);
    EXPECT_EQ(dozer->steerH, 0.0f);
    Vector3 at = bulldozer().transform().position();
    float heading = Heading();
    // Place and heading are compared exactly: at rest not even a small drift is allowed.
    Step(60);
    EXPECT_EQ(bulldozer().transform().position(), at);
    EXPECT_EQ(Heading(), heading);
}

TEST_F(BulldozerTest, TheEdgeOfTheSquareStopsTheBulldozerWhileItKeepsTurning) {
    bulldozer().transform().SetPosition({15.0f, 0.0f, 0.0f});
    bulldozer().transform().SetEulerAngles({0, 90, 0});  // toward +x
    input->sensitivity = input->goBackRate = 0.0f;
    input->v = 1.0f;
    input->h = 0.2f;
    // Without the edge, a second at 6 units a second would carry it from x = 15 to about 21.
    Step(60);
    Vector3 p = bulldozer().transform().position();
    EXPECT_LE(p.x, Bulldozer::kBound);
    EXPECT_LE(std::fabs(p.z), Bulldozer::kBound);
    // Steering at 0.2 gives 0.28 degrees a frame, so 16.8 in 60 frames: being held at the edge
    // must not take anything off the turn.
    EXPECT_NEAR(Mathf::DeltaAngle(90.0f, Heading()), 0.2f * 1.4f * 60, 0.5f);
    EXPECT_EQ(p.y, 0.0f);
    // Another 168 degrees of turning brings it round to face -x, so it has also driven along and
    // away from the first edge.
    Step(600);
    p = bulldozer().transform().position();
    EXPECT_LE(std::fabs(p.x), Bulldozer::kBound);
    EXPECT_LE(std::fabs(p.z), Bulldozer::kBound);
}

TEST_F(BulldozerTest, TheEnginePitchFollowsTheThrottleAndTheEngineStopsOutsideAGame) {
    // With limits of 0 and 1 the pitch equals the size of the throttle: -0.5 gives pitch 0.5 and
    // speed 3, the same as forward.
    dozer->minPitch = 0.0f;
    dozer->maxPitch = 1.0f;
    input->sensitivity = input->goBackRate = 0.0f;
    AudioSource* engine = dozer->audioEngine;
    ASSERT_NE(engine, nullptr);
    for (float v : {0.25f, -0.5f, 1.0f}) {
        SCOPED_TRACE(v);
        input->v = v;
        Step(2);
        EXPECT_TRUE(engine->isPlaying());
        EXPECT_FLOAT_EQ(engine->pitch, std::fabs(v));
        EXPECT_FLOAT_EQ(dozer->speed, std::fabs(6.0f * v));
    }
    // The lower limit is a floor. A throttle of 0.1 is raised to 0.6, where a blend between the
    // two limits would give 0.64.
    dozer->minPitch = 0.6f;
    input->v = 0.1f;
    Step(2);
    EXPECT_FLOAT_EQ(engine->pitch, 0.6f);

    Vector3 at = bulldozer().transform().position();
    // The throttle is still at 0.1, so it is the game state that stops both engine and bulldozer.
    GlobalVars::gameState = GlobalVars::GAMEOVER;
    Step(10);
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(bulldozer().transform().position(), at);
}

TEST_F(BulldozerTest, TracksTurnOverInReverseAndRunAsFastAsTheyTravel) {
    GameObject* left = GameObject::Find("TrackL");
    ASSERT_NE(left, nullptr);
    auto* animator = left->GetComponent<Animator>();
    input->sensitivity = input->goBackRate = 0.0f;
    auto zTurn = [left] { return left->transform().localEulerAngles().z; };

    Step(2);
    EXPECT_NEAR(zTurn(), 0.0f, 1e-3f);  // standing: forward
    input->v = -1.0f;
    Step(3);
    EXPECT_NEAR(zTurn(), 180.0f, 1e-3f);
    // 6 units a second: 15 runs of the tread animation a second.
    EXPECT_NEAR(animator->speed, 6.0f / Track::kDistancePerCycle, 0.05f);
    input->v = 1.0f;
    Step(3);
    EXPECT_NEAR(zTurn(), 0.0f, 1e-3f);
    // The cleats on top slide forward as the track rolls, and stand with the bulldozer.
    Transform& top = GameObject::Find("TrackLTreadsTop")->transform();
    // One frame at 6 units a second moves the cleats by 0.1.
    float before = top.localPosition().z;
    Step(1);
    EXPECT_NEAR(top.localPosition().z - before, 6.0f / 60.0f, 1e-3f);
    input->v = 0.0f;
    // Two frames let the stop reach the treads before the resting place is read.
    Step(2);
    before = top.localPosition().z;
    Step(3);
    EXPECT_EQ(top.localPosition().z, before);
    input->v = 1.0f;
    Step(3);

    // Paused: no frame time to divide by, the treads keep their speed.
    float running = animator->speed;
    Time::timeScale = 0.0f;
    // The frame time is 0 while paused. Dividing the distance by it would give 0 / 0, which is not
    // a number and would stay in the animator.
    Step(3);
    EXPECT_EQ(animator->speed, running);
    EXPECT_FALSE(std::isnan(animator->speed));
    // The time scale is global, so it is put back.
    Time::timeScale = 1.0f;
}

TEST_F(BulldozerTest, ThePlainerDriverMovesByTheKeysOnEveryPhysicsStepInAnyState) {
    GameObject* go = GameObject::Create("plain");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* plain = go->AddComponent<BulldozerRb>();
    // Set to show that this driver does not look at the game state, unlike the one above.
    GlobalVars::gameState = GlobalVars::GAMEOVER;
    Input::InjectKey(KeyCode::UpArrow, true);
    Step(60);  // the axis is at full after a third of a second
    float z = go->transform().position().z;
    // Measured with the axis already at full: 50 steps of 0.02 s at 5 units a second make 5 units.
    Step(50, 0.02f);  // one physics step a frame
    Input::InjectKey(KeyCode::UpArrow, false);
    EXPECT_EQ(plain->rb, rb);
    EXPECT_NEAR(go->transform().position().z - z, 50 * 5.0f * 0.02f, 1e-3f);
    Input::InjectKey(KeyCode::D, true);
    Step(60);
    float heading = go->transform().eulerAngles().y;
    // Ten physics steps turn it by 10 degrees, one degree a step.
    Step(10, 0.02f);
    Input::InjectKey(KeyCode::D, false);
    EXPECT_NEAR(Mathf::DeltaAngle(heading, go->transform().eulerAngles().y), 10.0f, 1e-2f);
}

}  // namespace
}  // namespace by::test
