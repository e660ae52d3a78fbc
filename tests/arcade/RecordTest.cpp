/*
 * Plays short games to a chosen score and checks what becomes of the best score and the highest
 * open level, on the canvases and in the stored settings. A test stores its starting values before
 * OpenLevel, which reads them, then LoseWith ends the game and the results are compared. Cases in
 * a loop call TearDown and SetUp themselves, so that none sees the settings or scene of the one
 * before.
 */
#include <gtest/gtest.h>

#include <string>

#include "arcade/DisplayHiScoreMessage.h"
#include "arcade/Exec.h"
#include "arcade/LevelGoal.h"
#include "platform/anim/Animator.h"
#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

class RecordTest : public ArcadeTest {
  protected:
    // Plays until the platform is full with this score.
    void LoseWith(int score) {
        // The score is set after the start and before the losing frame, so it is the one the game
        // over works with. With a limit of 1, the single rock ends the game in the next Step.
        StartGame();
        GlobalVars::score = score;
        exec().rocksLimit = 1;
        PlaceRock({0, 0.5f, 5});
        Step();
        ASSERT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
        Step();  // the canvas's displays start
    }
    static std::string TextOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Text>()->text : "<none>";
    }
    // What is on disk: the settings as the next run reads them.
    static int StoredOnDisk(const std::string& key, int absent) {
        // Drops the values held in memory, so GetInt has to answer from what was saved. The caller
        // picks an absent value that can't be a real one, such as -1, to tell a missing key from a
        // stored 0.
        Prefs::Reset();
        return Prefs::GetInt(key, absent);
    }
};

TEST_F(RecordTest, ANewRecordIsStoredOnDiskAndBadgedAnEqualOrLowerScoreIsNot) {
    struct Case {
        int stored;  // -1: none
        int score;
        bool record;
        int best;
    } cases[] = {{-1, 0, false, 0},
                 {-1, 7, true, 7},
                 {20, 20, false, 20},
                 {20, 19, false, 20},
                 {20, 21, true, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.score));
        TearDown();
        SetUp();
        // For -1 nothing is written, so the level opens with no key at all and hiScore has to come
        // out as 0.
        if (c.stored >= 0) {
            Prefs::SetInt("hiscore", c.stored);
            Prefs::Save();
        }
        OpenLevel(1);
        EXPECT_EQ(GlobalVars::hiScore, c.stored < 0 ? 0 : c.stored);
        LoseWith(c.score);
        EXPECT_EQ(GlobalVars::hiScore, c.best);
        EXPECT_EQ(TextOf("final_score"), std::to_string(c.score));
        EXPECT_EQ(TextOf("best"), std::to_string(c.best));
        GameObject* badge = GameObject::Find("record_badge");
        EXPECT_EQ(badge != nullptr, c.record);
        // Without a record the old value must still be there. In the first case, a score of 0 with
        // nothing stored, that means -1: no key was created.
        EXPECT_EQ(StoredOnDisk("hiscore", -1), c.record ? c.score : c.stored);
    }
}

TEST_F(RecordTest, TheNextVisitShowsTheStoredRecordOnTheReadyCanvas) {
    OpenLevel(1);
    LoseWith(33);
    OpenLevel(1);
    Step();
    EXPECT_EQ(GlobalVars::hiScore, 33);
    EXPECT_EQ(TextOf("best"), "33");
}

TEST_F(RecordTest, TheRecordMessageFiresOnceWhenTheScorePassesTheStoredRecord) {
    Prefs::SetInt("hiscore", 50);
    OpenLevel(1);
    StartGame();
    auto* message = FindObjectOfType<DisplayHiScoreMessage>();
    ASSERT_NE(message, nullptr);
    auto* pop = message->gameObject().GetComponent<Animator>();
    GlobalVars::score = 50;
    // Update is called directly, without a frame for the Animator, so a trigger set by mistake
    // would still be visible. A score of 50 only equals the record and must not fire.
    message->Update();
    EXPECT_FALSE(message->reached);
    EXPECT_FALSE(pop->IsTriggerSet("start"));
    GlobalVars::score = 51;
    Step();
    EXPECT_TRUE(message->reached);
    // The pop plays from the frame the score passed the record.
    EXPECT_EQ(pop->currentState(), "Pop");
    GlobalVars::score = 60;
    message->Update();
    EXPECT_FALSE(pop->IsTriggerSet("start"));
}

TEST_F(RecordTest, WithoutARecordTheMessageNeverFires) {
    OpenLevel(1);
    StartGame();
    // 40 is above the hiScore of 0, yet a best score of 0 counts as no record to beat.
    GlobalVars::score = 40;
    Step(3);
    EXPECT_FALSE(FindObjectOfType<DisplayHiScoreMessage>()->reached);
}

TEST_F(RecordTest, ReachingTheTargetOpensTheNextLevelOnDisk) {
    struct Case {
        int level;
        int storedMax;  // -1: none
        int score;
        int expectedMax;
        std::string result;
    } cases[] = {
        {1, -1, 24, -1, "Target: 25 points"},
        {1, -1, 25, 2, "Level 2 unlocked!"},
        {2, 2, 45, 3, "Level 3 unlocked!"},
        // A replay of an early level never takes a later one away.
        {1, 3, 30, 3, "Level 2 unlocked!"},
        // The last level has no next one to open.
        {3, 3, 100, 3, "Target reached!"},
    };
    for (const Case& c : cases) {
        // Packs level and score into one number for the failure message: level 2 with 45 points
        // shows as 2045.
        SCOPED_TRACE(c.level * 1000 + c.score);
        TearDown();
        SetUp();
        if (c.storedMax >= 0) Prefs::SetInt("maxlevel", c.storedMax);
        Prefs::Save();
        OpenLevel(c.level);
        LoseWith(c.score);
        EXPECT_EQ(TextOf("level_result"), c.result);
        // An expected -1 means the key was never written, as with 24 points on level 1, one short
        // of its target of 25.
        EXPECT_EQ(StoredOnDisk("maxlevel", -1), c.expectedMax);
    }
}

TEST_F(RecordTest, TheReadyCanvasShowsTheLevelsTarget) {
    OpenLevel(1);
    EXPECT_EQ(TextOf("target"), "Target: 25 points to unlock level 2");
    OpenLevel(3);
    Step();
    EXPECT_EQ(TextOf("target"), "Target: 60 points");
}

}  // namespace
}  // namespace by::test
