#include <gtest/gtest.h>

#include <string>

#include "arcade/DisplayBonus.h"
#include "arcade/DrivingMode.h"
#include "arcade/Exec.h"
#include "arcade/FadeOut.h"
#include "arcade/ProgressBar.h"
#include "platform/anim/Animator.h"
#include "platform/app/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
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
    }
}

TEST_F(HudTest, ABonusPopsItsMessageOnTheNextFrame) {
    Text* bonus = Label("bonus");
    auto* pop = bonus->gameObject().GetComponent<Animator>();
    Step();
    EXPECT_EQ(pop->currentState(), "Hidden");
    DisplayBonus::display = true;
    DisplayBonus::msg = "bonus x4";
    Step();
    EXPECT_FALSE(DisplayBonus::display);
    EXPECT_EQ(bonus->text, "bonus x4");
    EXPECT_EQ(pop->currentState(), "Pop");
}

TEST_F(HudTest, TheHintStaysUntilItsLastSecondThenFadesOut) {
    auto* fade = FindObjectOfType<FadeOut>();
    ASSERT_NE(fade, nullptr);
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

TEST_F(HudTest, TheDrivingControlsShowOnlyWhileAGameRuns) {
    EXPECT_NE(GameObject::Find("btn_up"), nullptr);
    GlobalVars::gameState = GlobalVars::GAMEOVER;
    Step();
    EXPECT_EQ(GameObject::Find("btn_up"), nullptr);
}

TEST_F(HudTest, EscapeLeavesTheLevelForTheWorld) {
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "game");
}

}  // namespace
}  // namespace by::test
