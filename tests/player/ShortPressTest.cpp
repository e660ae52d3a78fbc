#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "tests/player/ScreenPoints.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
namespace {

// Presses that go down and up between two frames, as quick taps do on a slow machine or on
// a fast one whose frames have no physics step.
class ShortPressTest : public test::PlayerWorldTest {
  protected:
    // The highest the feet rise above the ground over a second at that frame time.
    float RiseOver(float dt) {
        float peak = 0.0f;
        int frames = static_cast<int>(1.0f / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            peak = std::max(peak, FeetY() - kSurface);
        }
        return peak;
    }
};

TEST_F(ShortPressTest, ATapWithinOneFrameStillJumpsAtSlowAndFastFrameRates) {
    struct Case {
        const char* what;
        float dt;
        bool onScreen;  // the jump button rather than Space
    } cases[] = {
        {"Space at 5 fps", 0.2f, false},
        {"Space at 60 fps", 1.0f / 60.0f, false},
        {"jump button at 5 fps", 0.2f, true},
        {"jump button at 60 fps", 1.0f / 60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFlatWorld();
        ASSERT_TRUE(Grounded());
        // A few frames first, so the tap falls at an arbitrary point of the physics steps.
        Step(3, c.dt);
        if (c.onScreen) {
            Input::InjectTouch(2, TouchPhase::Began, test::ScreenCentre("btn_jump"));
            Input::InjectTouch(2, TouchPhase::Ended, test::ScreenCentre("btn_jump"));
        } else {
            Hold(KeyCode::Space);
            Let(KeyCode::Space);
        }
        EXPECT_GT(RiseOver(c.dt), 1.0f);
        EXPECT_FALSE(MyInput::jump_pressed);  // used up, not kept for later
        ASSERT_TRUE(Land());
        // One tap, one jump.
        EXPECT_LT(RiseOver(c.dt), 0.2f);
    }
}

TEST_F(ShortPressTest, ATapOfTheFlyKeyWithinOneFrameSwitchesFlying) {
    StartFlatWorld();
    Input::InjectGamepadButton(KeyCode::GamepadNorth, true);
    Input::InjectGamepadButton(KeyCode::GamepadNorth, false);
    Step(1, 0.2f);
    EXPECT_TRUE(fp->fly_mode);
}

}  // namespace
}  // namespace by
