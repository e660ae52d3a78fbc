/*
 * Follows the arcade game through its states, ready, running, game over and crash, and checks that
 * the state value, the one visible canvas and the log agree after each change. Changes come from
 * messages to the object tagged "Exec", from keys, from the rock limit, from direct calls and from
 * loading a scene. The last test leaves the levels aside and checks which per-frame hook
 * MyGameState calls for each state value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/BasicButtonActions.h"
#include "arcade/Bulldozer.h"
#include "arcade/Canvases.h"
#include "arcade/Exec.h"
#include "arcade/MiniGame1.h"
#include "arcade/MyGameState.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

using StateTest = ArcadeTest;

TEST_F(StateTest, OpeningALevelShowsTheReadyCanvasWhateverTheLastVisitLeft) {
    for (int left : {GlobalVars::RUNNING, GlobalVars::GAMEOVER, GlobalVars::CRASH}) {
        SCOPED_TRACE(left);
        GlobalVars::gameState = left;
        GlobalVars::score = 77;
        // Empties the log, so the count below covers only this opening and not the earlier rounds
        // of the loop.
        Debug::ClearCaptured();
        OpenLevel(1);
        EXPECT_EQ(GlobalVars::gameState, GlobalVars::READY);
        EXPECT_EQ(GlobalVars::score, 0);
        EXPECT_EQ(CanvasCount(), 1);
        EXPECT_EQ(CanvasName(), "ReadyCanvas(Clone)");
        // Exec and the game each make the ready canvas once; the second replaces the first.
        EXPECT_EQ(Debug::Count("Canvas set to: ReadyCanvas(Clone)"), 2);
    }
}

TEST_F(StateTest, StartThenGameOverThenContinueSwitchCanvasesAndStates) {
    OpenLevel(1);
    StartGame();
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
    EXPECT_EQ(CanvasName(), "RunningCanvas(Clone)");
    // A second start while running changes nothing (the canvas is not made again).
    Debug::ClearCaptured();
    StartGame();
    EXPECT_EQ(Debug::Count("Canvas set to: RunningCanvas(Clone)"), 0);

    // Two rocks meet this limit, so the next Step counts them and ends the game. They stand 10
    // apart and don't touch.
    exec().rocksLimit = 2;
    PlaceRock({-5, 0.5f, 0});
    PlaceRock({5, 0.5f, 0});
    Step();
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
    EXPECT_EQ(CanvasName(), "GameOverCanvas(Clone)");
    EXPECT_EQ(CanvasCount(), 1);
    // The start message does not resume a lost game.
    StartGame();
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
}

TEST_F(StateTest, TwoSwitchesInOneFrameLeaveOneCanvasAndTwoLogLines) {
    OpenLevel(1);
    Debug::ClearCaptured();
    // Both switches happen with no frame between them, so the first canvas must stop counting at
    // once and not at the end of the frame. The log lines prove that both switches really took
    // place.
    Canvases::instance->SetRunning();
    Canvases::instance->SetGameOver();
    EXPECT_EQ(CanvasCount(), 1);
    Step();
    EXPECT_EQ(CanvasCount(), 1);
    EXPECT_EQ(CanvasName(), "GameOverCanvas(Clone)");
    EXPECT_EQ(Debug::Count("Canvas set to: RunningCanvas(Clone)"), 1);
    EXPECT_EQ(Debug::Count("Canvas set to: GameOverCanvas(Clone)"), 1);
}

TEST_F(StateTest, MessagesReachTheExecObjectAndAMissingReceiverIsNoError) {
    OpenLevel(1);
    GameObject* execObject = GameObject::FindWithTag("Exec");
    ASSERT_NE(execObject, nullptr);
    // SendMessage reports by its result whether anything received the message; an unknown name
    // gives false and no failure.
    EXPECT_FALSE(execObject->SendMessage("OnNothing"));
    BasicButtonActions::StartGame();
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);

    // Without an object tagged "Exec" the button does nothing.
    execObject->SetTag("Untagged");
    // The game is already running from the first press, so the state is put back by hand. If the
    // second press still got through, it would show as RUNNING.
    GlobalVars::gameState = GlobalVars::READY;
    BasicButtonActions::StartGame();
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::READY);
}

TEST_F(StateTest, EnterOrSpacePressesTheStartButtonOnScreen) {
    for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        OpenLevel(1);
        Input::InjectKey(key, true);
        Step();
        // The key is let go before the next round, so no key is still down when the level opens
        // again.
        Input::InjectKey(key, false);
        Step();
        EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
        EXPECT_EQ(CanvasName(), "RunningCanvas(Clone)");
    }
}

TEST_F(StateTest, RestartLoadsTheSameLevelAgainInItsReadyState) {
    OpenLevel(2);
    StartGame();
    GlobalVars::score = 12;
    // Reloads by the active scene's own name, as a restart does. The frames after it let the load
    // finish before the scene, state and score are read.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    Step();
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "level_2");
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::READY);
    EXPECT_EQ(GlobalVars::score, 0);
}

TEST_F(StateTest, CrashStopsRocksAndTheBulldozerButKeepsTheRunningCanvas) {
    OpenLevel(1);
    StartGame();
    FindObjectOfType<MiniGame1>()->SetCrash();
    // With a spawn time of 0 a running game would drop a rock in every frame, so an empty platform
    // after 30 frames shows that the crash stops the spawning.
    exec().spawnTime = 0.0f;
    // Taken after the crash and just before the key goes down, so the exact comparison covers all
    // 30 frames in which the bulldozer is told to drive.
    Vector3 before = bulldozer().transform().position();
    Input::InjectKey(KeyCode::UpArrow, true);
    Step(30);
    Input::InjectKey(KeyCode::UpArrow, false);
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::CRASH);
    EXPECT_EQ(CanvasName(), "RunningCanvas(Clone)");
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Rock").empty());
    EXPECT_EQ(bulldozer().transform().position(), before);
}

// The per-state hook: one hook per frame for the four states, none for other values.
class CountingGame : public MyGameState {
  public:
    // Calls per hook, in the order ready, running, game over, crash. The parentheses matter: {4,
    // 0} would make a vector of two elements, 4 and 0, and the hooks would write past its end.
    std::vector<int> calls = std::vector<int>(4, 0);
    void UpdateReady() override { ++calls[0]; }
    void UpdateRunning() override { ++calls[1]; }
    void UpdateGameOver() override { ++calls[2]; }
    void UpdateCrash() override { ++calls[3]; }
};

TEST_F(StateTest, TheFrameHookRunsTheHookOfTheState) {
    struct Case {
        int state;
        std::vector<int> calls;  // ready, running, game over, crash
    } cases[] = {{GlobalVars::READY, {1, 0, 0, 0}},
                 {GlobalVars::RUNNING, {0, 1, 0, 0}},
                 {GlobalVars::GAMEOVER, {0, 0, 1, 0}},
                 {GlobalVars::CRASH, {0, 0, 0, 1}},
                 {7, {0, 0, 0, 0}},
                 {-1, {0, 0, 0, 0}}};
    auto* game = GameObject::Create("game")->AddComponent<CountingGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // One component serves all the cases, so its counts are cleared each time. After a single
        // Step a hook that ran shows exactly 1, and for 7 or -1 all four stay 0.
        game->calls.assign(4, 0);
        GlobalVars::gameState = c.state;
        Step();
        EXPECT_EQ(game->calls, c.calls);
    }
}

}  // namespace
}  // namespace by::test
