/*
 * Drives the settings screen through its own controls and checks that each change reaches the
 * running world, the stored preferences and the screen's captions. The fixture's helpers find a
 * control by its row and child name, and the tests then run a frame before reading the effect on
 * the world. Further tests cover closing and reopening, language, the reset, a command line
 * override and the range rules of GameSettings without a world. The last test follows the title's
 * menu button through its question. Preferences and the current command line are shared static
 * state, so tests that change them directly also put them back.
 */
#include <gtest/gtest.h>

#include "tests/support/ScopedLanguage.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/Prefs.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "player/TouchArea.h"
#include "shell/ConfirmManager.h"
#include "shell/GameSettings.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/ManageUI.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

using S = GameSettings;

using test::ScopedLanguage;

// The world with its settings screen, as the title's corner opens it.
class SettingsTest : public PlayerWorldTest {
  protected:
    void OpenSettings() {
        ui()->SetPanel("pnl_settings");
        Frames(1);
    }
    // Looked up on each call, because loading the scene again replaces the object.
    static ManageUI* ui() { return FindObjectOfType<ManageUI>(); }
    // A control of the screen by its row's (English) label.
    template <class T>
    static T* Control(const std::string& row, const char* child) {
        // The row is an object named by its English label, whatever language it shows. The true
        // argument lets the search reach inactive objects too. A missing row or child gives null,
        // which Choose and Choice don't check, so they need a row that exists.
        GameObject* r = SceneManager::GetActiveScene().FindByName(row, true);
        if (!r) return nullptr;
        Transform* c = r->transform().Find(child);
        return c ? c->gameObject().GetComponent<T>() : nullptr;
    }
    // Runs the button's click handler directly, with no pointer input involved. Each call moves
    // the row on to its next choice.
    static void Choose(const std::string& row) { Control<Button>(row, "choice")->onClick.Invoke(); }
    static std::string Caption(const std::string& name) {
        GameObject* go = SceneManager::GetActiveScene().FindByName(name, true);
        return go->GetComponentInChildren<Text>(true)->text;
    }
    static std::string Choice(const std::string& row) {
        return Control<Button>(row, "choice")->gameObject().GetComponentInChildren<Text>()->text;
    }
};

TEST_F(SettingsTest, EveryChangeTakesEffectInTheSameFrame) {
    StartFlatWorld();
    FPController* fp = FindObjectOfType<FPController>();
    // Read before any change, since sensitivity is a percentage of these: 200 must give twice the
    // base.
    float baseX = fp->XSensitivity, baseY = fp->YSensitivity;
    OpenSettings();
    Control<Slider>("Music volume", "slider")->SetValue(40);
    Control<Slider>("Sound volume", "slider")->SetValue(70);
    Control<Slider>("Field of view", "slider")->SetValue(90);
    Control<Slider>("View distance", "slider")->SetValue(5);
    Control<Slider>("Look sensitivity", "slider")->SetValue(200);
    Control<Toggle>("Invert look", "switch")->SetIsOn(true);
    Control<Toggle>("Full screen", "switch")->SetIsOn(true);
    Control<Toggle>("Vsync", "switch")->SetIsOn(false);
    Control<Toggle>("Frame rate", "switch")->SetIsOn(false);
    Control<Slider>("Fly speed", "slider")->SetValue(20);
    Choose("Shadows");
    // The light starts without shadows, so the first press gives hard ones and the second soft.
    Choose("Shadows");
    // The captions are read before a frame has run, so they must change within the click itself.
    // The effects on the world are read after the single frame below.
    EXPECT_EQ(Choice("Shadows"), "Soft");
    EXPECT_EQ(Choice("Look"), "Mouse follows");
    Choose("Look");
    EXPECT_EQ(Choice("Look"), "Follows pointer");
    Frames(1);
    EXPECT_FLOAT_EQ(fp->m_FlySpeed, 20.0f);
    EXPECT_EQ(Prefs::GetInt(TouchArea::kFollowKey), 1);
    EXPECT_TRUE(TouchArea::Follows(false));  // a finger too now
    EXPECT_FLOAT_EQ(AudioSettings::musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(AudioSettings::effectsVolume, 0.7f);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 90.0f);
    // The distance counts chunks to each side of the middle one: 2 * 5 + 1 = 11.
    EXPECT_EQ(FindObjectOfType<ChunkManager>()->chunks_by_chunks, 11);
    EXPECT_FLOAT_EQ(fp->XSensitivity, baseX * 2);
    // Inverting flips the sign of the vertical axis alone and keeps the doubled size.
    EXPECT_FLOAT_EQ(fp->YSensitivity, -baseY * 2) << "inverted";
    EXPECT_TRUE(Screen::fullScreen);
    EXPECT_FALSE(Screen::vSync);
    EXPECT_FALSE(SceneManager::GetActiveScene().FindByName("fps", true)->activeSelf());
    EXPECT_EQ(Light::main()->shadows, LightShadows::Soft);
    EXPECT_EQ(Control<Text>("Field of view", "value")->text, "90°");
}

TEST_F(SettingsTest, KeptAcrossRunsAndAppliedWhenTheWorldOpens) {
    OpenSettings();
    Control<Slider>("Field of view", "slider")->SetValue(80);
    Control<Slider>("Look sensitivity", "slider")->SetValue(50);
    SceneManager::GetActiveScene()
        .FindByName("btn_settings_close", true)
        ->GetComponent<Button>()
        ->onClick.Invoke();
    // Closing both saves the settings and returns to the title.
    Frames(1);
    EXPECT_EQ(ui()->curr_pnl, "pnl_title");
    // The next run reads the file the close wrote.
    Prefs::Reset();
    EXPECT_EQ(S::Get(S::kFieldOfView), 80);
    engine->LoadSceneNow("game");
    Frames(1);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 80.0f);
    // 50 percent of the controller's 0.15 gives 0.075, applied on opening the world without
    // touching the slider again.
    EXPECT_FLOAT_EQ(FindObjectOfType<FPController>()->XSensitivity, 0.15f * 0.5f);
    OpenSettings();
    EXPECT_FLOAT_EQ(Control<Slider>("Field of view", "slider")->value(), 80.0f);
}

TEST_F(SettingsTest, TheBackKeyLeavesTheScreenForTheTitle) {
    ui()->SetPanel("pnl_title");
    OpenSettings();
    // The key is held for one frame and released for the next, so that it counts as a single
    // press.
    Input::InjectKey(KeyCode::Escape, true);
    Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(ui()->curr_pnl, "pnl_title");
}

TEST_F(SettingsTest, ALanguageChoiceShowsAtOnceAndOverridesTheSystem) {
    ScopedLanguage spanish("es_ES.UTF-8");
    // The screen is built with its scene, in the language of that moment.
    engine->LoadSceneNow("game");
    OpenSettings();
    // The first choice follows the system, and its caption is itself in the system's language,
    // here Spanish.
    EXPECT_EQ(Choice("Language"), "Sistema");
    Choose("Language");  // English
    Frames(1);
    EXPECT_EQ(Choice("Language"), "English");
    EXPECT_EQ(Control<Text>("Music volume", "label")->text, "Music volume");
    Choose("Language");  // German
    Frames(1);
    // The row is still found by its English name; only the label's text is translated.
    EXPECT_EQ(Control<Text>("Music volume", "label")->text, "Musik");
    EXPECT_EQ(Prefs::GetInt("language"), 2);
    // The six are music, sound, field of view, view distance, look sensitivity and fly speed. An
    // old screen left beside the new one would raise the count.
    EXPECT_EQ(FindObjectsOfType<Slider>().size(), 6u) << "one screen, built again";
}

TEST_F(SettingsTest, ArrowsSideFromTheScreenAndTheMirrorSwitchAgree) {
    StartFlatWorld();
    MyInput* input = MyInput::instance;
    ASSERT_NE(input, nullptr);
    OpenSettings();
    EXPECT_EQ(Choice("Arrows"), "Left");
    Choose("Arrows");
    Frames(1);
    // 1 stands for arrows on the left and -1 for the other side.
    EXPECT_EQ(input->side_modifier, -1);
    // The running screen's mirror switch turns them back; another setting then leaves them.
    input->SwitchSteeringSides();
    ASSERT_EQ(input->side_modifier, 1);
    // If every change applied all settings from an old copy, this would bring back the -1 chosen
    // above. The side must stay at 1.
    Control<Slider>("Music volume", "slider")->SetValue(50);
    Frames(1);
    EXPECT_EQ(input->side_modifier, 1);
}

TEST_F(SettingsTest, TheWorldsSettingsResetPutsEverythingBackAtOnce) {
    StartFlatWorld();
    // Taken before the slider moves, as the value the reset has to restore.
    float fov = Camera::main()->fieldOfView;
    OpenSettings();
    Control<Slider>("Field of view", "slider")->SetValue(95);
    Control<Slider>("View distance", "slider")->SetValue(1);
    Control<Slider>("Music volume", "slider")->SetValue(10);
    Control<Toggle>("Full screen", "switch")->SetIsOn(true);
    Choose("Shadows");  // hard
    Frames(1);
    EXPECT_EQ(Caption("btn_shadows"), "Shadows: on") << "the title's switch follows";
    ASSERT_FLOAT_EQ(Camera::main()->fieldOfView, 95.0f);
    FindObjectOfType<GameCore>()->ResetPrefs();
    Frames(1);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, fov);
    // The default distance of 3 gives 2 * 3 + 1 = 7 chunks, against 3 while the slider stood at 1.
    EXPECT_EQ(FindObjectOfType<ChunkManager>()->chunks_by_chunks, 7);
    EXPECT_FLOAT_EQ(AudioSettings::musicVolume, 1.0f);
    EXPECT_FALSE(Screen::fullScreen);
    EXPECT_EQ(Light::main()->shadows, LightShadows::None);
    EXPECT_EQ(Caption("btn_shadows"), "Shadows: off");
}

TEST_F(SettingsTest, ACommandLineViewDistanceHoldsOverTheStoredOne) {
    CommandLine cmd;
    ASSERT_EQ(cmd.Parse({"--view-distance", "12"}), "");
    // Must be set before the world starts, so that the world opens with it. 12 gives 2 * 12 + 1 =
    // 25 chunks, where the stored 2 would give 5.
    CommandLine::SetCurrent(cmd);
    S::Set(S::kViewDistance, 2);
    StartFlatWorld();
    EXPECT_EQ(FindObjectOfType<ChunkManager>()->chunks_by_chunks, 25);
    OpenSettings();
    Control<Slider>("View distance", "slider")->SetValue(4);
    Frames(1);
    EXPECT_EQ(FindObjectOfType<ChunkManager>()->chunks_by_chunks, 25) << "for the whole run";
    EXPECT_EQ(S::Get(S::kViewDistance), 4) << "the player's choice is still stored";
    // The current command line is static, so an empty one is put back for the tests that follow.
    CommandLine::SetCurrent(CommandLine());
}

TEST(GameSettingsTest, StoredValuesOutsideTheRangeGiveTheDefault) {
    // A plain TEST has no fixture, so the suite's set-up is called by hand.
    EngineTest::SetUpTestSuite();
    Prefs::Reset();
    Prefs::DeleteAll();
    // SetInt writes past the range check in S::Set, as an edited settings file could. Reading 500
    // then gives the default and not the nearest limit.
    Prefs::SetInt(S::kFieldOfView.key, 500);
    EXPECT_EQ(S::Get(S::kFieldOfView), S::kFieldOfView.defaultValue);
    // 0 lies between the two sides but is neither of them, so reading it gives 1.
    Prefs::SetInt(S::kSteeringSide.key, 0);
    EXPECT_EQ(S::Get(S::kSteeringSide), 1);
    int before = S::version();
    // Writing, unlike reading, clamps: 99 becomes the maximum, and -5 below becomes -1.
    S::Set(S::kViewDistance, 99);
    EXPECT_EQ(S::Get(S::kViewDistance), S::kViewDistance.maxValue);
    S::Set(S::kSteeringSide, -5);
    EXPECT_EQ(S::Get(S::kSteeringSide), -1);
    // One step for each of the two S::Set calls, even though both values were clamped.
    EXPECT_EQ(S::version(), before + 2);
    Prefs::DeleteAll();
}

}  // namespace
}  // namespace by::test

namespace by::test {
namespace {

using WorldToMenuTest = PlayerWorldTest;

TEST_F(WorldToMenuTest, ARunningWorldAsksBeforeTheMenuAnUnstartedOneGoesAtOnce) {
    // The shipped build list has the menu scene, so the title offers the way there.
    ASSERT_TRUE(SceneManager::HasScene("menu"));
    // Finds the button again at each press, because the scene is loaded anew during the test.
    auto press = [] {
        SceneManager::GetActiveScene()
            .FindByName("btn_menu", true)
            ->GetComponent<Button>()
            ->onClick.Invoke();
    };
    StartFlatWorld();
    FindObjectOfType<ManageUI>()->SetPanel("pnl_title");
    Frames(1);
    press();
    Frames(1);
    auto* popup = FindObjectOfType<ConfirmManager>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text, "Leave this world? It is not saved.");
    popup->btnNo->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine->activeScene().name(), "game");
    // The back key under the question cancels it and leaves the title where it is.
    press();
    Frames(1);
    Input::InjectKey(KeyCode::Escape, true);
    Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    Frames(1);
    // One key press must close the question only. If the title took it as well, the panel checked
    // next could have changed.
    EXPECT_EQ(FindObjectOfType<ConfirmManager>(), nullptr);
    EXPECT_EQ(FindObjectOfType<ManageUI>()->curr_pnl, "pnl_title");
    press();
    Frames(1);
    FindObjectOfType<ConfirmManager>()->btnYes->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine->activeScene().name(), "menu");
    // Back in the world later, its title shows over the sky: nothing runs yet.
    engine->LoadSceneNow("game");
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_READY);
    Frames(1);
    press();
    Frames(1);
    // With the state at GAME_READY there is no world to lose, so the same button leaves without a
    // question.
    EXPECT_EQ(FindObjectOfType<ConfirmManager>(), nullptr);
    EXPECT_EQ(engine->activeScene().name(), "menu");
}

}  // namespace
}  // namespace by::test
