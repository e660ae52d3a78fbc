/*
 * Loses a game with a known number of rocks, sends "OnReward" to the Exec object and checks the
 * continue that follows. A reward counts only while the game is lost: it removes half the rocks,
 * rounded down, and sets the game running again. In any other state it must leave rocks, state and
 * canvas alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/Exec.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

class RewardTest : public ArcadeTest {
  protected:
    // A game lost with this many rocks on the platform and 23 points.
    void LoseWith(int rocks) {
        OpenLevel(1);
        StartGame();
        // No rock may fall by itself during the test, or the exact counts would be off.
        exec().spawnTime = 1e6f;
        exec().rocksLimit = rocks;
        GlobalVars::score = 23;
        // Lays the rocks out in rows of seven, 3.5 apart, so that they don't overlap. Rock 30 has
        // column 2 and row 4, which puts it at x -5, z 2.
        for (int i = 0; i < rocks; ++i)
            PlaceRock({-12.0f + 3.5f * static_cast<float>(i % 7), 0.0f,
                       -12.0f + 3.5f * static_cast<float>(i / 7)});
        Step();
        ASSERT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
    }
    static int OnPlatform() {
        return static_cast<int>(GameObject::FindGameObjectsWithTag("Rock").size());
    }
    static void Reward() { GameObject::FindWithTag("Exec")->SendMessage("OnReward"); }
};

TEST_F(RewardTest, AContinueRemovesHalfTheRocksAtOnceAndResumesWithTheScore) {
    struct Case {
        // The counter is set to half, rounded down, while the odd rock stays on the platform: of
        // 31 rocks 15 go, 16 are left and 15 are counted. A single rock is not removed.
        int rocks, left, counted;
    } cases[] = {{30, 15, 15}, {31, 16, 15}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rocks);
        TearDown();
        SetUp();
        LoseWith(c.rocks);
        Debug::ClearCaptured();
        Reward();
        // Gone at once, not at the end of the frame.
        EXPECT_EQ(OnPlatform(), c.left);
        EXPECT_EQ(exec().rocks, c.counted);
        EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
        EXPECT_EQ(CanvasName(), "RunningCanvas(Clone)");
        EXPECT_EQ(CanvasCount(), 1);
        EXPECT_EQ(GlobalVars::score, 23);
        EXPECT_TRUE(Debug::Contains("Rewarded"));
        // Raised before the next count, because in the case of one rock the rock left would meet
        // the old limit of 1 and lose the game again.
        exec().rocksLimit = 100;
        Step();
        EXPECT_EQ(exec().rocks, c.left);  // the next frame counts again
    }
}

TEST_F(RewardTest, ASecondRewardForOneGameOverChangesNothing) {
    LoseWith(30);
    Reward();
    ASSERT_EQ(OnPlatform(), 15);
    Debug::ClearCaptured();
    Reward();
    EXPECT_EQ(OnPlatform(), 15);
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
    EXPECT_EQ(Debug::Count("Canvas set to: RunningCanvas(Clone)"), 0);
    // Lost again, it may continue again.
    Step();
    // The 15 rocks left now meet the limit, so the next frame loses the game. The second continue
    // removes 7 of them and leaves 8.
    exec().rocksLimit = 15;
    Step();
    ASSERT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
    Reward();
    EXPECT_EQ(OnPlatform(), 8);
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
}

TEST_F(RewardTest, ARewardBeforeAnyGameIsLostDoesNothing) {
    OpenLevel(1);
    for (int i = 0; i < 4; ++i) PlaceRock({-6.0f + 4 * i, 0.0f, 0});
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        if (running) StartGame();
        // Remembered before the reward, so the same check serves the ready pass and the running
        // one.
        int state = GlobalVars::gameState;
        Reward();
        EXPECT_EQ(OnPlatform(), 4);
        EXPECT_EQ(GlobalVars::gameState, state);
    }
}

}  // namespace
}  // namespace by::test
