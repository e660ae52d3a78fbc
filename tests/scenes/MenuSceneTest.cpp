/*
 * Drives the menu scene, and the additions a level scene gets, by calling button handlers and
 * injecting the Escape key, then running a frame so the result can be seen. Checks look at the
 * active scene's name, the popups present, the time scale and the stored progress. Those last two
 * are shared by the whole program, so the tests also check that closing a popup or leaving a scene
 * puts them back. The second fixture builds a level from nothing but the shell, so whatever it
 * finds there was added by the shell.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/LevelShell.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "shell/ConfirmManager.h"
#include "shell/CursorHand.h"
#include "shell/LevelBtn.h"
#include "shell/MusicToggle.h"
#include "shell/SceneMusic.h"
#include "shell/StaticVars.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// The shipped menu scene, with three empty level scenes beside the shipped build list.
class MenuSceneTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes();
        // The list is emptied and filled again with builders that do nothing for the other scenes,
        // so going to a level changes the active scene's name without building a game.
        SceneManager::ClearBuildList();
        for (const char* name : {"game", "level_1", "level_2", "level_3"})
            SceneManager::RegisterScene(name, [](Scene&) {});
        SceneManager::RegisterScene("menu", BuildMenuScene);
        // Set before the menu loads, since the buttons are checked against it: 2 leaves levels 1
        // and 2 open and level 3 locked.
        StaticVars::maxLevel = 2;
        engine->LoadSceneNow("menu");
        Step();
    }
    // Null covers both a missing object and an object without a button; Press turns it into a
    // failure.
    static Button* ButtonNamed(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    // Calls the handler directly, without a pointer, so it works even if something covers the
    // button. A missing button ends this helper only, not the test that called it.
    void Press(const std::string& name) {
        Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        b->onClick.Invoke();
        Step();
    }
    // The key goes down for one frame and up for the next; without the release a second call would
    // not be a fresh press.
    void PressBack() {
        Input::InjectKey(KeyCode::Escape, true);
        Step();
        Input::InjectKey(KeyCode::Escape, false);
        Step();
    }
};

TEST_F(MenuSceneTest, LevelButtonsAreNumberedAndLockedPastTheProgress) {
    auto levels = FindObjectsOfType<LevelBtn>();
    ASSERT_EQ(levels.size(), 3u);
    for (LevelBtn* b : levels) {
        Transform& t = b->transform();
        // The lock is the button's last child, shown only on level 3 here.
        EXPECT_EQ(t.GetChild(t.childCount() - 1)->gameObject().activeSelf(), b->lvNumber == 3)
            << b->lvNumber;
        EXPECT_EQ(b->gameObject().GetComponentInChildren<Text>()->text,
                  std::to_string(b->lvNumber));
    }
    // The locked level is tried first: it must leave the menu in place, so the other buttons are
    // still there for the next press.
    levels[2]->gameObject().GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_EQ(engine->activeScene().name(), "menu");
    levels[1]->gameObject().GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_EQ(engine->activeScene().name(), "level_2");
}

TEST_F(MenuSceneTest, EveryButtonShowsTheHandCursor) {
    for (Button* b : FindObjectsOfType<Button>()) {
        SCOPED_TRACE(b->gameObject().name());
        auto* hand = b->gameObject().GetComponent<CursorHand>();
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(hand->cursorTexture, nullptr);
        EXPECT_EQ(hand->cursorTexture->width(), 128);
        // The hot spot is the fingertip: an opaque pixel of the picture (rows kept from the
        // bottom in memory, the hot spot counted from the top).
        Color tip = hand->cursorTexture->GetPixel(120, 127 - 20);
        // The picture has 128 rows, so row 20 from the top is row 127 - 20 = 107 from the bottom.
        EXPECT_GT(tip.a, 0.9f);
    }
}

TEST_F(MenuSceneTest, WorldButtonGoesToTheWorld) {
    Press("btn_world");
    EXPECT_EQ(engine->activeScene().name(), "game");
}

TEST_F(MenuSceneTest, HowToPlayOpensOnceAndTheBackKeyClosesItThenAsksToLeave) {
    Press("btn_howto");
    // If this second press opened another copy, one would still be found after the single back key
    // below.
    Press("btn_howto");
    EXPECT_NE(GameObject::Find("CanvasHowToPlay"), nullptr);
    PressBack();
    EXPECT_EQ(GameObject::Find("CanvasHowToPlay"), nullptr);
    PressBack();
    ASSERT_NE(GameObject::Find("CanvasExit"), nullptr);
    // This popup slows time to a hundredth, while the confirm popup stops it at 0.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    Press("btn_stay");
    EXPECT_EQ(GameObject::Find("CanvasExit"), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    PressBack();
    Press("btn_quit");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MenuSceneTest, ResetProgressAsksFirst) {
    // Written first so that its absence at the end proves the reset removed it.
    Prefs::SetInt("maxlevel", 2);
    Press("btn_reset_stats");
    auto* popup = FindObjectOfType<ConfirmManager>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text, "reset stats?");
    EXPECT_EQ(Time::timeScale, 0.0f);
    Press("btn_yes");
    // One frame more than Press already runs, before the reloaded menu is examined.
    Step();
    EXPECT_EQ(StaticVars::maxLevel, 1);
    EXPECT_FALSE(Prefs::HasKey("maxlevel"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Exactly three: buttons left over from the old menu would raise the count.
    EXPECT_EQ(FindObjectsOfType<LevelBtn>().size(), 3u) << "the menu again";
}

TEST_F(MenuSceneTest, LinksAndTheMusicSwitch) {
    Press("btn_privacy");
    EXPECT_TRUE(Debug::Contains("open address: https://blockyard.org/privacy_policy"));
    auto* music = FindObjectOfType<MusicToggle>();
    ASSERT_NE(music, nullptr);
    AudioSource* source = music->gameObject().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_GT(source->volume, 0.0f);
    EXPECT_NE(music->image, nullptr);
}

}  // namespace
}  // namespace by

namespace by {
namespace {

// A level scene as the arcade builds it, with what the app adds to it.
class LevelShellTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::ClearBuildList();
        SceneManager::RegisterScene("menu", [](Scene&) {});
        SceneManager::RegisterScene("level_1", [](Scene&) { AddLevelShell(); });
        engine->LoadSceneNow("level_1");
        Step();
    }
    void PressBack() {
        Input::InjectKey(KeyCode::Escape, true);
        Step();
        Input::InjectKey(KeyCode::Escape, false);
        Step();
    }
};

TEST_F(LevelShellTest, BackAsksStopsTheGameAndYesGoesToTheMenu) {
    PressBack();
    auto* popup = FindObjectOfType<ConfirmManager>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text, "back to menu?");
    // The press on yes has to work while game time stands still.
    EXPECT_EQ(Time::timeScale, 0.0f);
    GameObject::Find("btn_yes")->GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_EQ(engine->activeScene().name(), "menu");
    // The time scale outlives the scene, so without this reset the menu would open with time
    // stopped.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(LevelShellTest, TheLevelsPlayTheFasterTune) {
    auto* music = FindObjectOfType<SceneMusic>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->source(), nullptr);
    EXPECT_EQ(music->source()->clip->name(), "music_levels");
    EXPECT_TRUE(music->source()->isPlaying());
}

}  // namespace
}  // namespace by
