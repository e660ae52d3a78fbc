/*
 * Checks the panel manager on a small canvas built here and then in the world scene. SetPanel
 * shows the panel with the given name at the origin, hides the others at (1100, 0) and makes the
 * old current name the previous one; SetMessage and SetPrevPanel are held to the same rules. The
 * inventory bar is tested apart from the panels, through SetInventoryBarTransform and the list of
 * parents it picks from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/ui/GameUiTest.h"
#include "ui/ManageUI.h"

namespace by {
namespace {

using test::GameUiTest;
using test::UiEngineTest;

// The order matters: SetUp hangs the message label under entry 4, pnl_message.
const std::vector<std::string> kPanels = {"pnl_title", "pnl_running", "pnl_inventory",
                                          "pnl_exit",  "pnl_message", "pnl_howto"};

// A canvas with one full-screen panel per name and a panel manager over them, made the way a
// scene makes them: the manager wakes once everything is built.
class PanelSwitchTest : public UiEngineTest {
  protected:
    void SetUp() override {
        UiEngineTest::SetUp();
        engine->BeginConstruction();
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
        // The manager is added while its panel list is still empty. That works because it wakes at
        // EndConstruction, when the panels and the message label are in place.
        ui = canvas->AddComponent<ManageUI>();
        for (const std::string& name : kPanels) {
            RectTransform* p = UiBuilder::MakeElement(&canvas->transform(), name, Place::Fill());
            ui->panels.push_back(&p->gameObject());
        }
        ui->message =
            UiBuilder::MakeText(&ui->panels[4]->transform(), "message", Place::Fill(), "");
        engine->EndConstruction();
    }

    // Which panels are shown, and each panel's place, in list order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (GameObject* p : ui->panels)
            if (p->activeSelf()) out.push_back(p->name());
        return out;
    }
    // Checks place as well as visibility for every panel. A name that is not in the list demands
    // that all of them are hidden, which the unknown-name test uses.
    void ExpectOnlyShown(const std::string& name) const {
        for (GameObject* p : ui->panels) {
            bool shown = p->name() == name;
            EXPECT_EQ(p->activeSelf(), shown) << p->name();
            EXPECT_EQ(p->GetComponent<RectTransform>()->anchoredPosition(),
                      shown ? Vector2(0, 0) : Vector2(1100, 0))
                << p->name();
        }
    }

    ManageUI* ui = nullptr;
};

TEST_F(PanelSwitchTest, StartsOnTheTitleWithEveryOtherPanelHiddenToTheSide) {
    // No frame is stepped first: the start state must already hold once construction has ended.
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    EXPECT_EQ(ui->prev_pnl, "pnl_title");
    ExpectOnlyShown("pnl_title");
}

TEST_F(PanelSwitchTest, EachPanelShowsAloneAndTheOneBeforeIsRemembered) {
    std::string before = "pnl_title";
    for (const char* name : {"pnl_running", "pnl_exit", "pnl_howto", "pnl_running"}) {
        SCOPED_TRACE(name);
        ui->SetPanel(name);
        ExpectOnlyShown(name);
        EXPECT_EQ(ui->curr_pnl, name);
        EXPECT_EQ(ui->prev_pnl, before);
        before = name;
    }
}

TEST_F(PanelSwitchTest, AMessageFromTheRunningGameGoesBackToIt) {
    ui->SetPanel("pnl_running");
    // One call sets the text and switches the panel, so the running game becomes the previous
    // panel like after any other switch.
    ui->SetMessage("load error");
    EXPECT_EQ(ui->message->text, "load error");
    EXPECT_EQ(ui->curr_pnl, "pnl_message");
    EXPECT_EQ(ui->prev_pnl, "pnl_running");
    ExpectOnlyShown("pnl_message");
    ui->SetPrevPanel();
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    ExpectOnlyShown("pnl_running");
}

TEST_F(PanelSwitchTest, GoingBackTwiceSwapsBetweenTheSameTwoPanels) {
    ui->SetPanel("pnl_running");
    ui->SetPanel("pnl_exit");
    // Only one earlier name is kept, not a history. Going back from exit makes running current and
    // exit previous, so the next call returns to exit.
    for (const char* expect : {"pnl_running", "pnl_exit", "pnl_running"}) {
        ui->SetPrevPanel();
        EXPECT_EQ(ui->curr_pnl, expect);
        ExpectOnlyShown(expect);
    }
    // The current name again: both names are the same afterwards.
    ui->SetPanel("pnl_running");
    // The repeated name has overwritten pnl_exit as the previous one, so going back from here
    // would stay on pnl_running.
    EXPECT_EQ(ui->prev_pnl, "pnl_running");
    ExpectOnlyShown("pnl_running");
}

TEST_F(PanelSwitchTest, AnUnknownNameHidesEveryPanelAndIsStillRecorded) {
    ui->SetPanel("pnl_running");
    ui->SetPanel("pnl_nowhere");
    EXPECT_TRUE(Shown().empty());
    // No panel has this name, so this also checks that all of them sit at the side.
    ExpectOnlyShown("pnl_nowhere");
    EXPECT_EQ(ui->curr_pnl, "pnl_nowhere");
    EXPECT_EQ(ui->prev_pnl, "pnl_running");
    // Names are compared exactly.
    ui->SetPanel("PNL_RUNNING");
    EXPECT_TRUE(Shown().empty());
    ui->SetPanel("pnl_running");
    ui->SetPrevPanel();
    // Going back takes the recorded name as it is, even one that matches no panel, and so hides
    // everything again.
    EXPECT_EQ(ui->curr_pnl, "PNL_RUNNING");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PanelSwitchTest, TheInventoryBarKeepsItsLocalPlaceUnderEachNewParent) {
    Transform* canvas = &ui->gameObject().transform();
    // The two parents differ in position and size, so a bar that kept its screen place would fail
    // the checks below.
    RectTransform* running = UiBuilder::MakeElement(canvas, "bar_running", Place::Band(0, 120, 10));
    RectTransform* palette =
        UiBuilder::MakeElement(canvas, "bar_palette", Place::At({0.5f, 1}, {0, -200}, {900, 120}));
    RectTransform* bar = UiBuilder::MakeElement(&running->transform(), "inventory_bar",
                                                Place::At({0.5f, 0.5f}, {15, -5}, {800, 96}));
    bar->transform().SetLocalScale({0.8f, 0.8f, 1});
    ui->inventory_bar = &bar->transform();
    // Entry 0 is the running game's place and entry 1 the palette's; the bar starts under entry 0.
    ui->inventory_bar_parents = {&running->transform(), &palette->transform()};
    Step();

    // There, back and there again, so that an offset or scale that drifted with each move would
    // show.
    for (int i : {1, 0, 1}) {
        SCOPED_TRACE(i);
        ui->SetInventoryBarTransform(i);
        EXPECT_EQ(bar->transform().parent(), ui->inventory_bar_parents[static_cast<size_t>(i)]);
        EXPECT_EQ(bar->anchoredPosition(), Vector2(15, -5));
        EXPECT_EQ(bar->transform().localScale(), Vector3(0.8f, 0.8f, 1));
        // Screen rectangles are read only after a frame has laid out the new parent.
        Step();
        // Its screen place follows the new parent, not the old screen place.
        Vector2 parentCentre = ui->inventory_bar_parents[static_cast<size_t>(i)]
                                   ->gameObject()
                                   .GetComponent<RectTransform>()
                                   ->screenRect()
                                   .center();
        Vector2 centre = bar->screenRect().center();
        // The bar is anchored to the middle of its parent, so its centre lies at the parent's
        // centre plus its own offset of (15, -5).
        EXPECT_NEAR(centre.x, parentCentre.x + 15, 0.01f);
        EXPECT_NEAR(centre.y, parentCentre.y - 5, 0.01f);
    }
}

TEST_F(PanelSwitchTest, AnInventoryPlaceThatDoesNotExistLeavesTheBarWhereItIs) {
    RectTransform* place =
        UiBuilder::MakeElement(&ui->gameObject().transform(), "place", Place::Fill());
    RectTransform* bar =
        UiBuilder::MakeElement(&place->transform(), "inventory_bar", Place::Fill());
    // With a single entry only index 0 exists: 1 is just past the end, -1 lies before the start
    // and 7 is far outside.
    ui->inventory_bar_parents = {&place->transform()};
    for (int i : {1, -1, 7}) {
        // With no bar set the call only has to return without harm.
        ui->SetInventoryBarTransform(i);  // without a bar
        ui->inventory_bar = &bar->transform();
        // Cleared so that the message found below must come from the next call and not from an
        // earlier one.
        Debug::ClearCaptured();
        ui->SetInventoryBarTransform(i);
        EXPECT_EQ(bar->transform().parent(), &place->transform());
        EXPECT_TRUE(Debug::Contains("no inventory bar place " + std::to_string(i)));
        // Set back to null so that the next round again begins without a bar.
        ui->inventory_bar = nullptr;
    }
}

// The shipped world scene.
using ScenePanelsTest = GameUiTest;

TEST_F(ScenePanelsTest, TheSceneStartsOnTheTitleAloneWithTheOthersHiddenToTheSide) {
    Step();
    EXPECT_EQ(ui->curr_pnl, "pnl_title");
    EXPECT_EQ(ui->prev_pnl, "pnl_title");
    // These five must exist by name. The loop after it covers every panel in the manager's list,
    // including ones not named here.
    for (const char* name :
         {"pnl_title", "pnl_running", "pnl_inventory", "pnl_exit", "pnl_message"}) {
        ASSERT_NE(Panel(name), nullptr) << name;
    }
    for (GameObject* p : ui->panels) {
        bool title = p->name() == "pnl_title";
        EXPECT_EQ(p->activeSelf(), title) << p->name();
        EXPECT_EQ(p->GetComponent<RectTransform>()->anchoredPosition(),
                  title ? Vector2(0, 0) : Vector2(1100, 0))
            << p->name();
    }
    // The message panel's label is the manager's.
    ASSERT_NE(ui->message, nullptr);
    // The label may lie at any depth below the message panel.
    EXPECT_TRUE(ui->message->transform().IsChildOf(Panel("pnl_message")->transform()));
}

}  // namespace
}  // namespace by
