/*
 * Presses the back key in small hand-made scenes and checks which scene is active, which popup is
 * open and how fast time runs. The shared state to watch is Time::timeScale: 0 while a confirm
 * question is open, 0.01 under the exit popup and 1 once either is closed. Several components can
 * answer the same key, so many of the tests check that one press does one thing only.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/BackOnEscape.h"
#include "shell/ConfirmManager.h"
#include "shell/ConfirmPopup.h"
#include "shell/EscPress.h"
#include "shell/ExitManager.h"
#include "shell/ExitPopup.h"
#include "shell/HowToPlay.h"
#include "shell/LoadingScenes.h"
#include "shell/PrevOnEsc.h"
#include "tests/shell/ShellTest.h"

namespace by {
namespace {

using test::ShellTest;

class EscapeTest : public ShellTest {
  protected:
    // Only looks for a question that is already open and opens none itself; null means there is
    // none.
    static ConfirmManager* OpenConfirm() { return FindObjectOfType<ConfirmManager>(); }
    // A level as the arcade has it: the back key asks first.
    void RegisterLevelAndMenu() {
        // Both scenes get a ConfirmPopup with its template, but only the level has EscPress and
        // only the menu has ExitPopup and HowToPlay, so the same key leads to different popups.
        Scene("level_1", [] {
            GameObject* go = GameObject::Create("level");
            go->AddComponent<EscPress>();
            go->AddComponent<ConfirmPopup>()->confirmPfb = ConfirmTemplate();
        });
        Scene("menu", [] {
            GameObject* go = GameObject::Create("menu");
            go->AddComponent<ExitPopup>()->exitPfb = ExitTemplate();
            go->AddComponent<HowToPlay>()->pfb = HowToTemplate();
            go->AddComponent<ConfirmPopup>()->confirmPfb = ConfirmTemplate();
        });
    }
};

TEST_F(EscapeTest, PrevOnEscReturnsToTheSceneLeft) {
    Scene("game", [] { GameObject::Create("loader")->AddComponent<LoadingScenes>(); });
    Scene("menu", [] {
        GameObject* go = GameObject::Create("back");
        go->AddComponent<LoadingScenes>();
        go->AddComponent<PrevOnEsc>();
    });
    Open("game");
    // The change goes through LoadingScenes, and PrevOnEsc is nowhere told the name "game", yet
    // must lead back there.
    FindObjectOfType<LoadingScenes>()->LoadScene("menu");
    Step(2);
    ASSERT_EQ(Active(), "menu");
    PressBack();
    EXPECT_EQ(Active(), "game");
}

TEST_F(EscapeTest, BackOnEscapeOpensItsScene) {
    Scene("settings",
          [] { GameObject::Create("back")->AddComponent<BackOnEscape>()->scene = "menu"; });
    Scene("menu");
    Open("settings");
    // Idle frames come first, to show that the scene changes because of the key and not by itself.
    Step(3);
    EXPECT_EQ(Active(), "settings") << "no key, no change";
    PressBack();
    EXPECT_EQ(Active(), "menu");
}

TEST_F(EscapeTest, InALevelTheKeyAsksAndStopsTheGame) {
    RegisterLevelAndMenu();
    Open("level_1");
    Step();
    PressBack();
    ConfirmManager* popup = OpenConfirm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text, "back to menu?");
    EXPECT_EQ(Time::timeScale, 0.0f);
    // A second press while it is open cancels it rather than asking again.
    PressBack();
    EXPECT_EQ(OpenConfirm(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Active(), "level_1");
}

TEST_F(EscapeTest, NoResumesTheLevelAndYesGoesToTheMenu) {
    RegisterLevelAndMenu();
    Open("level_1");
    PressBack();
    // The button's event is invoked directly, so no pointer or layout is needed. The Step after it
    // lets the popup's removal take effect before the lookup.
    OpenConfirm()->btnNo->onClick.Invoke();
    Step();
    EXPECT_EQ(OpenConfirm(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Active(), "level_1");

    PressBack();
    OpenConfirm()->btnYes->onClick.Invoke();
    // Checked before the Step as well: time must run again at once, not only when the menu has
    // loaded, or the menu could begin with time stopped.
    EXPECT_EQ(Time::timeScale, 1.0f);
    Step();
    EXPECT_EQ(Active(), "menu");
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(EscapeTest, OnTheMenuHowToCloseFirstThenExitThenNothing) {
    RegisterLevelAndMenu();
    Open("menu");
    FindObjectOfType<HowToPlay>()->OpenHowToPlay();
    Step();
    ASSERT_NE(Named("CanvasHowToPlay"), nullptr);

    PressBack();
    EXPECT_EQ(Named("CanvasHowToPlay"), nullptr);
    EXPECT_EQ(Named("CanvasExit"), nullptr) << "the first press only closes how to play";

    PressBack();
    GameObject* exit = Named("CanvasExit");
    ASSERT_NE(exit, nullptr);
    // The exit popup slows time to a hundredth, unlike the confirm question, which stops it fully.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);

    PressBack();
    // The same pointer shows that the popup was not closed and reopened, and the count shows that
    // no second one was stacked on it.
    EXPECT_EQ(Named("CanvasExit"), exit);
    EXPECT_EQ(FindObjectsOfType<ExitManager>().size(), 1u);
}

TEST_F(EscapeTest, UnderAnOpenQuestionTheMenuKeyCancelsIt) {
    RegisterLevelAndMenu();
    Open("menu");
    // The menu now holds both an open question and an ExitPopup that listens for the key. The
    // press may only cancel the question, so no exit popup may appear.
    FindObjectOfType<ConfirmPopup>()->ConfirmCall([] {}, "reset stats?");
    Step();
    PressBack();
    EXPECT_EQ(OpenConfirm(), nullptr);
    EXPECT_EQ(Named("CanvasExit"), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(EscapeTest, ExitPopupBackRunsTheGameAgainAndExitFlushesThenQuits) {
    RegisterLevelAndMenu();
    Open("menu");
    PressBack();
    ASSERT_NE(FindObjectOfType<ExitManager>(), nullptr);
    FindObjectOfType<ExitManager>()->Back();
    Step();
    EXPECT_EQ(Named("CanvasExit"), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);

    PressBack();
    // The test never saves the value itself, so finding it in the file afterwards shows that
    // ExitApp wrote it.
    Prefs::SetInt("hiscore", 42);
    FindObjectOfType<ExitManager>()->ExitApp();
    // Quitting only raises a flag on the engine, which lets the test go on to read the file.
    EXPECT_TRUE(engine->quitRequested());
    // Written before the run ends: a fresh read of the file has it.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("hiscore"), 42);
}

}  // namespace
}  // namespace by
