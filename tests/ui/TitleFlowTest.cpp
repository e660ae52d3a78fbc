/*
 * Walks through the title's panels by clicking their buttons and checks which panel is current
 * after each step. The tests cover starting and resuming a world, the help, reset, quit and
 * message panels, and the question asked before an edited world is replaced. Most outcomes are
 * read from ManageUI's current panel, backed by the state the click should change or keep, such as
 * the seed, the stored values or the quit request.
 */
#include <gtest/gtest.h>

#include "platform/app/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/ui/GameUiTest.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/WorldChanges.h"

namespace by {
namespace {

using test::GameUiTest;

TEST_F(GameUiTest, ANewWorldStartsAndGoesToTheRunningGameWithAWayBack) {
    EXPECT_EQ(FindAny("btn_backtogame")->activeSelf(), false);
    Click("btn_new_world");
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    EXPECT_TRUE(Panel("pnl_running")->activeSelf());

    Click("btn_title");
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    // The way back, inactive before any world was started, must be offered now that one is
    // running.
    ASSERT_TRUE(FindAny("btn_backtogame")->activeSelf());
    int seed = core->seed;
    Click("btn_backtogame");
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    EXPECT_EQ(core->seed, seed);  // the same world
}

TEST_F(GameUiTest, TheTitleLooksDifferentOverTheSkyAndOverARunningWorld) {
    Step();
    EXPECT_NE(GameObject::Find("landscape"), nullptr);
    EXPECT_NE(GameObject::Find("name_over_sky"), nullptr);
    // A null result here stands for a name that is not shown; the two versions swap once a world
    // runs.
    EXPECT_EQ(GameObject::Find("name_over_world"), nullptr);
    core->StartEmpty();  // however the world was started
    Step();
    EXPECT_EQ(GameObject::Find("landscape"), nullptr);
    EXPECT_EQ(GameObject::Find("name_over_sky"), nullptr);
    EXPECT_NE(GameObject::Find("name_over_world"), nullptr);
}

TEST_F(GameUiTest, HowToPlayOpensFromTheTitleAndGoesBack) {
    Click("btn_howto");
    EXPECT_EQ(ui->curr_pnl, "pnl_howto");
    Click("btn_howto_back");
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
}

TEST_F(GameUiTest, ResettingTheSettingsAsksFirst) {
    Prefs::SetInt("hiscore", 31);
    Click("btn_reset");
    EXPECT_EQ(ui->curr_pnl, "pnl_reset");
    Click("btn_reset_no");
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    // Declining must leave the stored values alone, so 31 is still there; only the second round,
    // answered with yes, removes the key.
    EXPECT_EQ(Prefs::GetInt("hiscore"), 31);

    Click("btn_reset");
    Click("btn_reset_yes");
    EXPECT_FALSE(Prefs::HasKey("hiscore"));
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    GameObject* label = GameObject::Find("message(Clone)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Settings reset");
    // A plain yes stays in the game scene, unlike the reset that restarts.
    EXPECT_EQ(engine->activeScene().name(), "game");
}

TEST_F(GameUiTest, QuitAsksAndStayGoesBack) {
    Click("btn_quit");
    EXPECT_EQ(ui->curr_pnl, "pnl_exit");
    Click("btn_exit_no");
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    // Opening the question and declining it must not leave a quit request behind.
    EXPECT_FALSE(engine->quitRequested());
    Click("btn_quit");
    Click("btn_exit_yes");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(GameUiTest, TheMessagePanelsOkGoesBackToWhereItCameFrom) {
    Click("btn_new_world");
    ui->SetMessage("load error");
    Step();
    EXPECT_EQ(ui->message->text, "load error");
    Click("btn_message_ok");
    // The message was raised over the running game, so OK must return there and not to the title.
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
}

TEST_F(GameUiTest, TheRunningPanelsOwnButtonsStayAboveControlsAddedAfterThem) {
    // Controls built into the panel after the interface, their look area over all of it.
    GameObject* running = Panel("pnl_running");
    UiBuilder::MakeTouchArea(&running->transform(), "late_look_area", Place::Fill());
    Click("btn_new_world");
    Step();
    GameObject* menu = GameObject::Find("btn_title");
    ASSERT_NE(menu, nullptr);
    // The late touch area fills the whole panel, so it would take this press if it lay above the
    // button; the raycast must return the button itself.
    EXPECT_EQ(EventSystem::RaycastAt(CentreOf(*menu)), menu);
    Click("btn_title");
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
}

}  // namespace
}  // namespace by

namespace by {
namespace {

using test::GameUiTest;

TEST_F(GameUiTest, ANewWorldAsksFirstOnlyWhenTheWorldHasEdits) {
    Click("btn_new_world");
    ASSERT_EQ(ui->curr_pnl, "pnl_running");  // nothing to lose: at once
    Click("btn_title");
    Click("btn_new_world");
    EXPECT_EQ(ui->curr_pnl, "pnl_running");  // still nothing built

    ASSERT_NE(WorldChanges::log, nullptr);
    // A single recorded change makes the log non-empty, which is enough for the next new world to
    // ask first.
    WorldChanges::log->Record(Change({3, 20, 4}, {0, 0}, 4, 0));
    int seed = core->seed;
    Click("btn_title");
    Click("btn_new_world");
    EXPECT_EQ(ui->curr_pnl, "pnl_new_world");
    Click("btn_new_world_no");
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    // Declining keeps both the seed and the recorded edits, so the old world can still be resumed.
    EXPECT_EQ(core->seed, seed);
    EXPECT_FALSE(WorldChanges::log->empty());  // kept

    Click("btn_new_world");
    Click("btn_new_world_yes");
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    // Accepting starts the new world with an empty log, so edits from the old one do not carry
    // over.
    EXPECT_TRUE(WorldChanges::log->empty());
}

}  // namespace
}  // namespace by
