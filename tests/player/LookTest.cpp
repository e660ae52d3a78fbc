#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Prefs.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/TouchArea.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
namespace {

class LookTest : public test::PlayerWorldTest {
  protected:
    float Yaw() const { return player->transform().eulerAngles().y; }
    // Pitch in degrees, up positive, from the camera's forward.
    float Pitch() const {
        Vector3 f = fp->m_Camera->transform().forward();
        return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 57.2957795f;
    }
    void Drag(Vector2 from, Vector2 to) {
        Input::InjectTouch(2, TouchPhase::Began, from);
        Frames(1);
        Input::InjectTouch(2, TouchPhase::Moved, to);
        Frames(1);
    }
    void Lift(Vector2 at) {
        Input::InjectTouch(2, TouchPhase::Ended, at);
        Frames(1);
    }
};

TEST_F(LookTest, ADragTurnsTheBodyAndPitchesTheCamera) {
    StartFlatWorld();
    float pitch0 = Pitch();
    Drag({600, 400}, {640, 420});
    float sx = fp->XSensitivity, sy = fp->YSensitivity;
    EXPECT_NEAR(Yaw(), 40 * sx, 1e-3f);
    EXPECT_NEAR(Pitch(), pitch0 + 20 * sy, 1e-2f);  // dragging up looks up
    // The body only yaws; the camera only pitches.
    EXPECT_NEAR(player->transform().up().y, 1.0f, 1e-6f);
    EXPECT_NEAR(fp->m_Camera->transform().localEulerAngles().y, 0.0f, 1e-3f);
    // The finger rests: the view goes on turning by the last drag, then stops when it lifts.
    Frames(1);
    EXPECT_NEAR(Yaw(), 80 * sx, 1e-3f);
    Lift({640, 420});
    Frames(3);
    EXPECT_NEAR(Yaw(), 80 * sx, 1e-3f);
}

TEST_F(LookTest, ThePitchStopsAtTheLimitsAndTheYawGoesRound) {
    StartFlatWorld();
    Drag({640, 100}, {640, 700});
    Frames(5);
    EXPECT_NEAR(Pitch(), 90.0f, 1e-2f);
    Lift({640, 700});
    Drag({640, 700}, {640, 100});
    Frames(10);
    EXPECT_NEAR(Pitch(), -90.0f, 1e-2f);
    Lift({640, 100});
    // 30 degrees a frame, 13 frames: 390 degrees, once round and 30 more.
    Drag({600, 400}, {600 + 30 / fp->XSensitivity, 400});
    Frames(12);
    Lift({600, 400});
    EXPECT_NEAR(Yaw(), 30.0f, 1e-2f);
}

TEST_F(LookTest, TheClampWorksOnThePitchAloneWithinItsLimits) {
    struct Case {
        float minimum, maximum, pitch, expected;
    } cases[] = {
        {-90, 90, 30, 30}, {-90, 90, 89, 89},   {-90, 90, 120, 90}, {-90, 90, -150, -90},
        {-45, 60, 70, 60}, {-45, 60, -50, -45}, {-45, 60, 10, 10},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.pitch);
        fp->MinimumX = c.minimum;
        fp->MaximumX = c.maximum;
        Quaternion q = fp->ClampRotationAroundXAxis(Quaternion::Euler(c.pitch, 0, 0));
        // Not normalised: (tan(angle / 2), 0, 0, 1).
        EXPECT_FLOAT_EQ(q.w, 1.0f);
        EXPECT_NEAR(q.x, std::tan(c.expected * 0.5f * 0.0174532925f), 1e-4f);
        EXPECT_NEAR(q.y, 0.0f, 1e-6f);
        EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    }
    // Half a turn exactly, where x / w has no value: the nearer limit, never not-a-number.
    fp->MinimumX = -90;
    fp->MaximumX = 90;
    Quaternion q = fp->ClampRotationAroundXAxis({1, 0, 0, 0});
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
    EXPECT_FLOAT_EQ(q.z, 0.0f);
}

TEST_F(LookTest, TargetsSetFromOutsideTurnTheViewOnTheNextFrame) {
    // A loaded save writes the targets.
    StartFlatWorld();
    fp->m_CharacterTargetRot = Quaternion::Euler(0, 135, 0);
    fp->m_CameraTargetRot = Quaternion::Euler(-30, 0, 0);
    Frames(1);
    EXPECT_NEAR(Yaw(), 135.0f, 1e-2f);
    EXPECT_NEAR(Pitch(), 30.0f, 1e-2f);
}

TEST_F(LookTest, SmoothTurningClosesAFractionOfTheWayEachFrame) {
    StartFlatWorld();
    fp->smooth = true;
    fp->smoothTime = 5.0f;  // 5 x 0.02: a tenth of the way a frame
    fp->m_CharacterTargetRot = Quaternion::Euler(0, 90, 0);
    Frames(1);
    EXPECT_NEAR(Yaw(), 9.0f, 0.05f);
    Frames(1);
    EXPECT_NEAR(Yaw(), 9.0f + 8.1f, 0.05f);
}

TEST_F(LookTest, WithoutALookAreaTheViewStays) {
    StartFlatWorld();
    TouchArea::instance = nullptr;
    fp->m_CharacterTargetRot = Quaternion::Euler(0, 90, 0);
    Frames(2);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace by

namespace by {
namespace {

// "Look follows the finger": the view turns only in frames in which the pointer moved.
class LookFollowTest : public test::PlayerWorldTest {
  protected:
    float Yaw() const { return player->transform().eulerAngles().y; }
    // Presses at one point, moves 40 pixels right, then rests three frames; the yaw turned
    // while resting.
    float TurnWhileResting(bool mouse) {
        Vector2 from{600, 400}, to{640, 400};
        if (mouse) {
            Input::InjectMouseMove(from);
            Frames(1);
            Input::InjectMouseButton(0, true);
            Frames(1);
            Input::InjectMouseMove(to);
        } else {
            Input::InjectTouch(2, TouchPhase::Began, from);
            Frames(1);
            Input::InjectTouch(2, TouchPhase::Moved, to);
        }
        Frames(1);
        float moved = Yaw();
        Frames(3);
        float rested = Yaw() - moved;
        if (mouse)
            Input::InjectMouseButton(0, false);
        else
            Input::InjectTouch(2, TouchPhase::Ended, to);
        Frames(1);
        return rested;
    }
};

TEST_F(LookFollowTest, TheStoredChoiceDecidesWhetherARestingPointerKeepsTurning) {
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        bool mouse;
        bool keepsTurning;
    } cases[] = {
        {"finger, default", -1, false, true},
        {"mouse, default", -1, true, false},
        {"finger, follows", 1, false, false},
        {"mouse, keeps turning", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFlatWorld();
        Prefs::DeleteKey(TouchArea::kFollowKey);
        if (c.stored >= 0) Prefs::SetInt(TouchArea::kFollowKey, c.stored);
        float rested = TurnWhileResting(c.mouse);
        if (c.keepsTurning)
            EXPECT_NEAR(rested, 3 * 40 * fp->XSensitivity, 1e-2f);
        else
            EXPECT_NEAR(rested, 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace by
