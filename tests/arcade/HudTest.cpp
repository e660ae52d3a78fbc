/*
 * Checks what the player sees and touches during a level: score, rock gauge, bonus message, hint,
 * camera slider, driving controls and the question on Escape. The tests write the state the
 * display reads, such as GlobalVars, DisplayBonus or the executive's rock count, or they move and
 * press the mouse, and then run frames and look at the objects by name. A null from
 * GameObject::Find is taken to mean that a control is not showing. Easing runs by frames, so the
 * number of frames before a check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shell/ConfirmManager.h"
#include "shell/ConfirmPopup.h"

#include <cmath>
#include <string>

#include "arcade/ArcadeInput.h"
#include "arcade/DisplayBonus.h"
#include "arcade/DrivingMode.h"
#include "arcade/Exec.h"
#include "arcade/FadeOut.h"
#include "arcade/ProgressBar.h"
#include "platform/anim/Animator.h"
#include "platform/app/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/ArcadeFixture.h"
#include "tests/support/Pointer.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

class HudTest : public ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        OpenLevel(1);
        StartGame();
        // Puts spawning far beyond the few seconds a test runs, so that new rocks do not disturb
        // the counts or the drive.
        exec().spawnTime = 1e6f;
    }
    static Text* Label(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Text>() : nullptr;
    }
};

TEST_F(HudTest, TheScoreShowsEveryFrame) {
    GlobalVars::score = 14;
    Step();
    EXPECT_EQ(Label("score")->text, "14");
}

TEST_F(HudTest, TheGaugeFillsWithTheRocksAndSoundsTheAlarmNearTheLimit) {
    ProgressBar* bar = FindObjectOfType<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->alarmSound, nullptr);
    struct Case {
        int rocks;
        float fill;
        bool alarm;
    } cases[] = {{15, 0.5f, false}, {24, 0.8f, true}, {27, 0.9f, true}, {6, 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rocks);
        exec().SetEnabled(false);  // the count is the test's
        exec().rocks = c.rocks;
        Step();
        EXPECT_FLOAT_EQ(bar->val, c.fill);
        EXPECT_FLOAT_EQ(bar->rt->anchorMax().x, c.fill);
        EXPECT_EQ(bar->excess, c.alarm);
        EXPECT_EQ(bar->alarmSound->isPlaying(), c.alarm);
        EXPECT_EQ(Label("rock_count")->text, std::to_string(c.rocks) + " / 30");
    }
}

TEST_F(HudTest, ABonusPopsItsMessageOnTheNextFrame) {
    Text* bonus = Label("bonus");
    auto* pop = bonus->gameObject().GetComponent<Animator>();
    Step();
    EXPECT_EQ(pop->currentState(), "Hidden");
    DisplayBonus::display = true;
    DisplayBonus::msg = "bonus x4";
    // The flag is a request for one showing: the frame that takes it up clears it, so the message
    // does not start over in the frames after.
    Step();
    EXPECT_FALSE(DisplayBonus::display);
    EXPECT_EQ(bonus->text, "bonus x4");
    EXPECT_EQ(pop->currentState(), "Pop");
}

TEST_F(HudTest, TheHintStaysUntilItsLastSecondThenFadesOut) {
    auto* fade = FindObjectOfType<FadeOut>();
    ASSERT_NE(fade, nullptr);
    // The hint's alpha is the time left, held at 1 above one second: after 60 frames 2 s are left
    // and it is opaque, after 90 more 0.5 s are left and it is at 0.5. The final 60 frames overrun
    // the end, and both time and alpha must stop at exactly 0.
    fade->time = 3.0f;
    Text* hint = fade->text;
    Color colour = hint->color;
    Step(60, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(hint->color.a, 1.0f);
    Step(90, 1.0f / 60.0f);
    EXPECT_NEAR(hint->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(hint->color.r, colour.r);
    Step(60, 1.0f / 60.0f);
    EXPECT_EQ(fade->time, 0.0f);
    EXPECT_EQ(hint->color.a, 0.0f);
}

TEST_F(HudTest, TheCameraSliderSetsTheFollowDistance) {
    auto* rig = FindObjectOfType<FollowCamera>();
    auto* slider = GameObject::Find("Slider")->GetComponent<Slider>();
    for (float v : {0.0f, 0.5f, 1.0f}) {
        slider->SetValue(v);
        Step();
        // The slider's range of 0 to 1 covers distances from 10 to 20, so its middle gives 15.
        EXPECT_FLOAT_EQ(rig->distance, 10.0f + 10.0f * v);
    }
}

TEST_F(HudTest, TheModeSwitchTradesTheArrowsForTheWheelAndIsKept) {
    ASSERT_NE(GameObject::Find("btn_left"), nullptr);
    EXPECT_EQ(GameObject::Find("wheel"), nullptr);
    ClickAt(*engine, CentreOf("btn_mode"));
    EXPECT_EQ(GameObject::Find("btn_left"), nullptr);
    EXPECT_NE(GameObject::Find("wheel"), nullptr);
    EXPECT_EQ(Prefs::GetInt(DrivingMode::kWheelKey), 1);
    // The next level starts with the wheel.
    OpenLevel(2);
    StartGame();
    EXPECT_NE(GameObject::Find("wheel"), nullptr);
    EXPECT_EQ(GameObject::Find("btn_left"), nullptr);
}

// Held with the mouse as a finger holds it.
void Hold(Engine& engine, Vector2 at, int frames) {
    Input::InjectMouseMove(at);
    engine.RunFrames(1, 1.0f / 60.0f);
    Input::InjectMouseButton(0, true);
    engine.RunFrames(frames, 1.0f / 60.0f);
    Input::InjectMouseButton(0, false);
    engine.RunFrames(1, 1.0f / 60.0f);
}

TEST_F(HudTest, TheOnScreenArrowsDriveAndSteerTheBulldozer) {
    Transform& dozer = bulldozer().transform();
    Vector3 start = dozer.position();
    Hold(*engine, CentreOf("btn_up"), 60);
    EXPECT_GT(dozer.position().z - start.z, 4.0f);  // about a second near full speed
    // Driving straight ahead must not drift sideways.
    EXPECT_NEAR(dozer.position().x, start.x, 1e-3f);
    float heading = dozer.eulerAngles().y;
    Hold(*engine, CentreOf("btn_right"), 30);
    // Half a second at full steering would be 42 degrees; the lower limit leaves room for the
    // steering to build up.
    EXPECT_GT(Mathf::DeltaAngle(heading, dozer.eulerAngles().y), 20.0f);
    Hold(*engine, CentreOf("btn_down"), 30);
    // Read one frame after the release, v is still below 0 because it eases back instead of
    // dropping at once.
    EXPECT_LT(ArcadeInput::instance->v, 0.0f);
}

TEST_F(HudTest, TheWheelSteersTheBulldozer) {
    ClickAt(*engine, CentreOf("btn_mode"));
    Transform& dozer = bulldozer().transform();
    float heading = dozer.eulerAngles().y;
    // A quarter turn clockwise: from above the wheel's centre round to its right.
    Vector2 c = CentreOf("wheel");
    // The pointer rests above the centre for a frame before the press, so the drag has a definite
    // starting direction.
    Input::InjectMouseMove({c.x, c.y + 80});
    Step();
    Input::InjectMouseButton(0, true);
    Step();
    // Goes round a circle of radius 80 in steps of ten degrees. At 80 degrees the pointer is
    // almost straight above the centre, at 0 it is at (c.x + 80, c.y), so the angle falls as the
    // wheel turns clockwise.
    for (int deg = 80; deg >= 0; deg -= 10) {
        float r = static_cast<float>(deg) * 3.14159265f / 180.0f;
        Input::InjectMouseMove({c.x + 80 * std::cos(r), c.y + 80 * std::sin(r)});
        Step();
    }
    Step(20);
    EXPECT_GT(ArcadeInput::instance->h, 0.2f);  // clockwise steers right
    Input::InjectMouseButton(0, false);
    // A second without a hand on the wheel: h returns to exactly 0, while the heading gained
    // during the turn stays.
    Step(60);
    EXPECT_GT(Mathf::DeltaAngle(heading, dozer.eulerAngles().y), 5.0f);
    EXPECT_EQ(ArcadeInput::instance->h, 0.0f);  // the wheel came back
}

TEST_F(HudTest, TheDrivingControlsShowOnlyWhileAGameRuns) {
    EXPECT_NE(GameObject::Find("btn_up"), nullptr);
    GlobalVars::gameState = GlobalVars::GAMEOVER;
    Step();
    EXPECT_EQ(GameObject::Find("btn_up"), nullptr);
}

TEST_F(HudTest, EscapeAsksBackToTheMenuOverAStoppedGame) {
    // Down for one frame and up in the next makes a single press, so the question is not asked
    // again by a key still held.
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    Step();
    ConfirmPopup* ask = FindObjectOfType<ConfirmPopup>();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(ask->isOpen());
    ConfirmManager* popup = ask->confirmObject->GetComponentInChildren<ConfirmManager>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text, "back to menu?");
    // The game stands still behind the question, and the level is still the active scene: Escape
    // alone does not leave it.
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "menu");
}

}  // namespace
}  // namespace by::test
