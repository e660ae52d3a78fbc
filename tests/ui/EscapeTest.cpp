/*
 * Checks where Escape leads from each panel and that a single press acts once. The parameterised
 * test visits two panels in turn, so the manager's previous and current names are both known, then
 * presses Escape and compares the result with the case's row. The plain test injects the key by
 * hand in order to hold it down over several frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "tests/ui/GameUiTest.h"
#include "ui/ManageUI.h"

namespace by {
namespace {

using test::GameUiTest;

struct EscapeCase {
    const char* before;  // the panel shown before the current one
    const char* current;
    const char* after;  // current after Escape
    bool barPutBack;
};

class EscapeTest : public GameUiTest, public ::testing::WithParamInterface<EscapeCase> {
  protected:
    // An inventory bar hanging in the inventory panel, with its running-game place at 0.
    void HangBarInInventory() {
        RectTransform* home =
            UiBuilder::MakeElement(&Panel("pnl_running")->transform(), "bar_home", Place::Fill());
        RectTransform* bar =
            UiBuilder::MakeElement(&Panel("pnl_inventory")->transform(), "bar", Place::Fill());
        // The bar starts under entry 1, so finding it under entry 0 later means that it was moved.
        ui->inventory_bar = &bar->transform();
        ui->inventory_bar_parents = {&home->transform(), &Panel("pnl_inventory")->transform()};
    }
};

TEST_P(EscapeTest, SwitchesPanelsByTheCurrentOne) {
    const EscapeCase& c = GetParam();
    HangBarInInventory();
    // Two switches in a row set both remembered names, whatever panel the scene started on.
    ui->SetPanel(c.before);
    ui->SetPanel(c.current);
    Step();
    PressKey(KeyCode::Escape);
    EXPECT_EQ(ui->curr_pnl, c.after);
    EXPECT_EQ(ui->prev_pnl, c.current);
    EXPECT_TRUE(Panel(c.after)->activeSelf());
    EXPECT_EQ(ui->inventory_bar->parent() == ui->inventory_bar_parents[0], c.barPutBack);
}

// The title and the running game lead to the exit panel; exit, message, howto and reset go back to
// the panel before them. The inventory ends in the running game and is the one row that moves the
// bar.
INSTANTIATE_TEST_SUITE_P(
    Panels, EscapeTest,
    ::testing::Values(EscapeCase{"pnl_title", "pnl_running", "pnl_exit", false},
                      EscapeCase{"pnl_running", "pnl_title", "pnl_exit", false},
                      EscapeCase{"pnl_running", "pnl_inventory", "pnl_running", true},
                      EscapeCase{"pnl_running", "pnl_exit", "pnl_running", false},
                      EscapeCase{"pnl_title", "pnl_exit", "pnl_title", false},
                      EscapeCase{"pnl_running", "pnl_message", "pnl_running", false},
                      EscapeCase{"pnl_title", "pnl_howto", "pnl_title", false},
                      EscapeCase{"pnl_title", "pnl_reset", "pnl_title", false}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) {
        // Drops the four characters of "pnl_": the third row is named inventory_after_running.
        // Test names must be unique, so no two rows may share both before and current.
        return std::string(info.param.current).substr(4) + "_after_" +
               std::string(info.param.before).substr(4);
    });

TEST_F(GameUiTest, EscapeActsOncePerPressAndOnlyOnThePress) {
    ui->SetPanel("pnl_running");
    Step();
    Input::InjectKey(KeyCode::Escape, true);
    Step(5);  // held: one press
    EXPECT_EQ(ui->curr_pnl, "pnl_exit");
    Input::InjectKey(KeyCode::Escape, false);
    // If the release acted too, this frame would lead back to pnl_running.
    Step();
    EXPECT_EQ(ui->curr_pnl, "pnl_exit");
    PressKey(KeyCode::Escape);
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
}

}  // namespace
}  // namespace by
