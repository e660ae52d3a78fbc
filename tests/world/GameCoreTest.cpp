/*
 * Checks how a game session begins and what the menu actions around it do: clearing the old world,
 * drawing or taking a seed, wiping settings, showing messages and quitting. A test either calls
 * the core directly or sets a command line and steps the engine, which then starts the game by
 * itself. Seeds are read back from the captured log, so the wording of the "seed: " line matters
 * here. Results are checked straight after the call where they must be immediate, and after Step
 * where they may wait for a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/world/WorldFixture.h"
#include "ui/ManageUI.h"
#include "world/GlobalVars.h"

namespace by {
namespace {

using GameCoreTest = test::WorldTest;

// Gives the number on the nth "seed: " line of the captured log, counting from 0, or -1 when there
// are not that many.
int SeedOfLog(int nth) {
    int seen = 0;
    // The && raises seen only for lines with the prefix, so other log lines are not counted;
    // substr(6) cuts off the six characters of "seed: ".
    for (const std::string& line : Debug::Captured())
        if (line.rfind("seed: ", 0) == 0 && seen++ == nth) return std::stoi(line.substr(6));
    return -1;
}

TEST_F(GameCoreTest, NothingStreamsBeforeAStartMode) {
    Step(30);
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_READY);
    EXPECT_EQ(CountChunks(), 0);
}

// The setup leaves something behind in each place a start must clean: a flag, an edit, an NPC, two
// chunks and a moved player.
TEST_F(GameCoreTest, AnEmptyStartErasesTheWorldDrawsASeedAndPlacesThePlayer) {
    core->flat_center = true;
    editor->DoChange({1, 1, 1}, {0, 0}, 3, 0);
    GameObject::Create("cow")->SetTag("NPC");
    MakeChunk(0, 0);
    MakeChunk(25, 0);
    player->transform().SetPositionAndRotation({300, 5, -70}, Quaternion::Euler(0, 90, 0));
    streamer->need_refresh = false;

    core->StartEmpty();
    EXPECT_FALSE(core->flat_center);
    EXPECT_TRUE(editor->changes.empty());
    EXPECT_EQ(CountChunks(), 0);  // gone at once, not at the end of the frame
    EXPECT_EQ(GameObject::FindWithTag("NPC"), nullptr);
    EXPECT_TRUE(streamer->need_refresh);
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
    EXPECT_EQ(player->transform().position(), Vector3(0, 40, 0));
    EXPECT_EQ(player->transform().rotation(), Quaternion::identity());
    // A missing log line gives -1, which the range check below refuses.
    int seed = SeedOfLog(0);
    EXPECT_EQ(core->seed, seed);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 100000);
}

// The test above shows a start clearing flat_center; with the override set, both true and false
// must survive it.
TEST_F(GameCoreTest, TheFlatCentreOverrideKeepsTheScenesChoice) {
    core->flat_center_override = true;
    core->flat_center = true;
    core->StartEmpty();
    EXPECT_TRUE(core->flat_center);
    core->flat_center = false;
    core->StartEmpty();
    EXPECT_FALSE(core->flat_center);
}

TEST_F(GameCoreTest, TwoEmptyStartsDrawIndependentSeedsAndTheSecondClearsTheFirst) {
    // Fixing the random state makes the seeds the same on every run.
    Random::InitState(5);
    core->StartEmpty();
    int first = core->seed;
    Step(20);
    ASSERT_GT(CountChunks(), 0);
    GameObject::Create("dog")->SetTag("NPC");
    core->StartEmpty();
    EXPECT_EQ(CountChunks(), 0);
    EXPECT_EQ(GameObject::FindWithTag("NPC"), nullptr);
    EXPECT_EQ(SeedOfLog(0), first);
    EXPECT_EQ(SeedOfLog(1), core->seed);
    std::set<int> seeds{first, core->seed};
    for (int i = 0; i < 8; ++i) {
        core->StartEmpty();
        seeds.insert(core->seed);
    }
    // One repeat among the ten is allowed, since independent draws may clash.
    EXPECT_GE(seeds.size(), 9u);  // ten draws from 100,000 values
}

// The newest label on the scene's canvas and its text.
std::string NewestMessage() {
    // Labels are added as the canvas's last child, so the last child is the newest; no canvas or
    // no children gives an empty string.
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas || canvas->transform().childCount() == 0) return "";
    Transform* last = canvas->transform().GetChild(canvas->transform().childCount() - 1);
    Text* text = last->gameObject().GetComponentInChildren<Text>(true);
    return text ? text->text : "";
}

TEST_F(GameCoreTest, ResettingSettingsDeletesThemAndSaysSoWithoutLeavingTheScene) {
    Prefs::SetInt("hiscore", 12);
    Prefs::SetInt("musicOff", 1);
    core->ResetPrefs();
    EXPECT_FALSE(Prefs::HasKey("hiscore"));
    EXPECT_TRUE(std::filesystem::exists(Prefs::FilePath()));
    EXPECT_EQ(NewestMessage(), "Settings reset");
    Step();
    EXPECT_EQ(engine->activeScene().name(), "game");
}

TEST_F(GameCoreTest, DeletingSettingsRestartsAtTheInitScene) {
    // The test registers its own "init" scene so that the restart has a scene to load; the change
    // shows only after Step.
    SceneManager::RegisterScene("init", [](Scene&) { GameObject::Create("init marker"); });
    Prefs::SetInt("maxlevel", 4);
    core->DelPrefs();
    EXPECT_FALSE(Prefs::HasKey("maxlevel"));
    Step();
    EXPECT_EQ(engine->activeScene().name(), "init");
}

TEST_F(GameCoreTest, MessagesAreLabelsOnTheCanvas) {
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    int before = canvas->transform().childCount();
    core->ShowMessage("saved");
    core->ShowMessage("saved again");  // several may stand at once, at the same place
    ASSERT_EQ(canvas->transform().childCount(), before + 2);
    for (int i = before; i < before + 2; ++i) {
        auto* place = canvas->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->anchoredPosition(), Vector2(0, 85));
    }
    EXPECT_EQ(NewestMessage(), "saved again");
}

TEST_F(GameCoreTest, WithoutACanvasOrALabelAMessageIsOnlyLogged) {
    core->message = Template();
    core->ShowMessage("lost");
    EXPECT_TRUE(Debug::Contains("message without a label template: lost"));
    // The label template is still empty here, so the missing canvas must be reported even when
    // both are absent.
    DestroyImmediate(GameObject::Find("Canvas"));
    core->ShowMessage("nowhere");
    EXPECT_TRUE(Debug::Contains("message without a Canvas: nowhere"));
}

TEST_F(GameCoreTest, TheBackButtonShowsAndQuitEndsTheRun) {
    GameObject* button = GameObject::Create("btn_backtogame");
    button->SetActive(false);
    core->btn_backtogame = button;
    core->EnableBackToGameBtn();
    EXPECT_TRUE(button->activeSelf());
    core->Quit();
    Step();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(GameCoreTest, TheCommandLineStartsAnEmptyWorldWithItsSeedOnTheFirstFrame) {
    CommandLine cmd;
    ASSERT_EQ(cmd.Parse({"--start", "empty", "--seed", "777"}), "");
    // The command line must be in place before the first Step, the frame that acts on it.
    CommandLine::SetCurrent(cmd);
    Step();
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
    EXPECT_EQ(GameCore::instance->seed, 777);
    EXPECT_TRUE(Debug::Contains("seed: 777"));
    ManageUI* ui = FindObjectOfType<ManageUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->curr_pnl, "pnl_running");  // as after the title's start button
    EXPECT_TRUE(core->btn_backtogame && core->btn_backtogame->activeSelf());
    Step(40);
    EXPECT_EQ(CountChunks(), 29);
}

TEST_F(GameCoreTest, AnUnknownStartModeIsReportedAndStartsNothing) {
    CommandLine cmd;
    // Parsing accepts any word as the mode; the unknown one is reported only when the game tries
    // to start.
    ASSERT_EQ(cmd.Parse({"--start", "moon"}), "");
    CommandLine::SetCurrent(cmd);
    Step(3);
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_READY);
    EXPECT_TRUE(Debug::Contains("unknown start mode: moon"));
    EXPECT_EQ(FindObjectOfType<ManageUI>()->curr_pnl, "pnl_title");
}

}  // namespace
}  // namespace by
