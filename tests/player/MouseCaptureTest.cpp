/*
 * Checks the mode in which the mouse turns the view without a button held. The M key switches it
 * on and off, and while it is on the cursor is locked and raw mouse motion becomes the look area's
 * delta, which turns the player in the same step. Hiding the running panel or stopping the world
 * ends the mode, clears the delta and hides the hint.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/MouseCapture.h"
#include "player/TouchArea.h"
#include "tests/player/ControlsFixture.h"
#include "world/GlobalVars.h"

namespace by {
namespace {

class MouseCaptureTest : public test::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The capture only holds while the world runs, so the state is set before any test taps
        // the key.
        GlobalVars::gamestate = GlobalVars::GAME_RUNNING;
        Input::InjectMouseMove({640, 360});
        Step();
    }
    // Press and release each get a step, so one call is one toggle and the next call counts as a
    // new press.
    void TapM() {
        Key(KeyCode::M, true);
        Step();
        Key(KeyCode::M, false);
        Step();
    }
    float Yaw() const { return player->transform().eulerAngles().y; }
    float Pitch() const { return player->transform().eulerAngles().x; }
};

TEST_F(MouseCaptureTest, WhileCapturedTheMouseTurnsTheViewInTheFrameItMoves) {
    TapM();
    ASSERT_TRUE(capture->captured());
    EXPECT_TRUE(Input::cursorLocked());
    Input::InjectMouseMotion({30, 0});
    Step();
    EXPECT_EQ(TouchArea::instance->delta_pos, Vector2(30, 0));
    // At the starting scale a motion of 30 turns the body 30 degrees.
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    // No motion, no turn: the delta does not linger as a finger's does.
    Step(3);
    EXPECT_EQ(TouchArea::instance->delta_pos, Vector2(0, 0));
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    capture->mouse_scale = 0.5f;
    Input::InjectMouseMotion({-20, 0});
    Step();
    // Half of -20 is -10, so the yaw goes from 30 back to 20.
    EXPECT_NEAR(Yaw(), 20.0f, 1e-3f);
}

TEST_F(MouseCaptureTest, TheKeyTogglesAndTheHintSaysWhatItDoes) {
    ASSERT_NE(capture->hint, nullptr);
    EXPECT_TRUE(capture->hint->gameObject().activeInHierarchy());
    EXPECT_EQ(capture->hint->text, "M: mouse look");
    TapM();
    EXPECT_EQ(capture->hint->text, "M: free the mouse");
    Input::InjectMouseMotion({10, 10});
    Step();
    TapM();
    EXPECT_FALSE(capture->captured());
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_EQ(TouchArea::instance->delta_pos, Vector2(0, 0));
    EXPECT_EQ(capture->hint->text, "M: mouse look");
    // Free again, the mouse's motion turns nothing.
    float yaw = Yaw();
    Input::InjectMouseMotion({40, 0});
    Step();
    // Compared with the yaw read after the release, because the motion made while captured has
    // already turned the body.
    EXPECT_NEAR(Yaw(), yaw, 1e-3f);
}

TEST_F(MouseCaptureTest, TheCaptureEndsWhenTheRunningPanelGoesOrTheWorldStops) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<void()> back;
    } cases[] = {
        {"another panel", [this] { panel->SetActive(false); }, [this] { panel->SetActive(true); }},
        {"world not running", [] { GlobalVars::gamestate = GlobalVars::GAME_READY; },
         [] { GlobalVars::gamestate = GlobalVars::GAME_RUNNING; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key toggles, so this captures only if the round before left the mouse free; coming
        // back to the game does not capture it again by itself.
        TapM();
        ASSERT_TRUE(capture->captured());
        // Motion just before leaving gives the look area a delta that must not outlast the
        // capture.
        Input::InjectMouseMotion({25, 0});
        Step();
        c.leave();
        Step();
        EXPECT_FALSE(capture->captured());
        EXPECT_FALSE(Input::cursorLocked());
        EXPECT_EQ(TouchArea::instance->delta_pos, Vector2(0, 0));
        EXPECT_FALSE(capture->hint->gameObject().activeInHierarchy());
        // The key does nothing until the running game is back.
        TapM();
        EXPECT_FALSE(capture->captured());
        c.back();
        Step();
        EXPECT_TRUE(capture->hint->gameObject().activeInHierarchy());
    }
}

}  // namespace
}  // namespace by
