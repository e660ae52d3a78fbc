/*
 * Checks that walking, jumping and looking stop while a panel other than the running one is shown,
 * and that walking works again once the running panel is back. Each test starts a flat world,
 * switches the panel through the interface manager and feeds input as a player would.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/ManageUI.h"

namespace by {
namespace {

// A panel over the running world takes the player's controls; closing it gives them back.
class PanelPauseTest : public test::PlayerWorldTest {
  protected:
    float WalkedWhileHeld(KeyCode k, float seconds) {
        // Measures across the ground only: the height is dropped, and the two frames after the
        // release let the last held intent run out.
        Vector3 from = Position();
        Hold(k);
        Seconds(seconds);
        Let(k);
        Frames(2);
        Vector3 d = Position() - from;
        d.y = 0.0f;
        return d.magnitude();
    }
};

TEST_F(PanelPauseTest, ThePlayerStandsStillUnderEveryPanelAndWalksAgainWhenItCloses) {
    for (const char* panel : {"pnl_title", "pnl_exit", "pnl_message", "pnl_inventory"}) {
        SCOPED_TRACE(panel);
        StartFlatWorld();
        ui->SetPanel(panel);
        EXPECT_LT(WalkedWhileHeld(KeyCode::W, 1.0f), 0.01f);
        EXPECT_EQ(MyInput::my_steering_v, 0.0f);
        ui->SetPanel("pnl_running");
        // A little under the full second's distance is enough; the point is that the player walks
        // again.
        EXPECT_GT(WalkedWhileHeld(KeyCode::W, 1.0f), 0.8f * fp->m_RunSpeed);
    }
}

TEST_F(PanelPauseTest, AJumpPressedUnderAPanelIsNotKeptForLater) {
    StartFlatWorld();
    ui->SetPanel("pnl_exit");
    Hold(KeyCode::Space);
    Frames(1);
    // The key goes down and up while the panel is open, so a jump after closing could only come
    // from a remembered press.
    Let(KeyCode::Space);
    Frames(5);
    EXPECT_TRUE(Grounded());
    ui->SetPanel("pnl_running");
    Frames(30);
    EXPECT_LT(FeetY() - kSurface, 0.2f);
}

TEST_F(PanelPauseTest, TheViewDoesNotTurnUnderAPanel) {
    StartFlatWorld();
    ui->SetPanel("pnl_title");
    Quaternion before = player->transform().rotation();
    Input::InjectGamepadAxis(GamepadAxis::RightX, 1.0f);
    Frames(20);
    Input::InjectGamepadAxis(GamepadAxis::RightX, 0.0f);
    Frames(1);
    // The dot product is the cosine of half the angle between the rotations, so 0.9999 allows
    // about 1.6 degrees.
    EXPECT_GT(Quaternion::Dot(before, player->transform().rotation()), 0.9999f);
}

}  // namespace
}  // namespace by
