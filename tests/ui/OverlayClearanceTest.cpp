/*
 * Checks that the debug overlay leaves room for the controls at the top of the running world and
 * takes the room back when they are hidden. The overlay's panel is computed from sample lines
 * without being drawn, then compared with the controls' screen rectangles at several window sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Screen.h"
#include "platform/render/DebugOverlay.h"
#include "platform/ui/RectTransform.h"
#include "tests/player/ScreenPoints.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/ManageUI.h"

namespace by {
namespace {

// The F3 overlay must not cover the controls along the top of the running world.
class OverlayClearanceTest : public test::PlayerWorldTest {
  protected:
    Rect ScreenRectOf(const std::string& name) const {
        return test::AnyNamed(name)->GetComponent<RectTransform>()->screenRect();
    }
    // Rectangles that merely share an edge do not overlap, because all four comparisons are
    // strict.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    }
};

TEST_F(OverlayClearanceTest, TheOverlayPanelStartsBelowTheMenuButtonAndTheMirrorSwitch) {
    for (Vector2Int size : {Vector2Int{1280, 720}, Vector2Int{400, 800}, Vector2Int{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Screen::width = size.x;
        Screen::height = size.y;
        StartFlatWorld();
        // These frames let the layout and the overlay's inset settle for the new window size
        // before either is read.
        Frames(2);
        std::vector<std::string> lines(12, "position 0.0 17.0 0.0 with a long line of figures");
        std::vector<Quad2D> quads = DebugOverlay::TextQuads(lines, Screen::height);
        ASSERT_FALSE(quads.empty());
        const Quad2D& panel = quads.front();
        // The first quad is the panel behind the text; its corners 0 and 2 are diagonal, so their
        // difference gives width and height.
        Rect overlay(panel.corners[0].x, panel.corners[0].y,
                     panel.corners[2].x - panel.corners[0].x,
                     panel.corners[2].y - panel.corners[0].y);
        for (const char* control : {"btn_title", "btn_mirror"}) {
            SCOPED_TRACE(control);
            EXPECT_FALSE(Overlap(overlay, ScreenRectOf(control)));
        }
    }
}

TEST_F(OverlayClearanceTest, WithTheRunningPanelHiddenTheOverlayGoesBackToTheTop) {
    StartFlatWorld();
    Frames(2);
    EXPECT_GT(DebugOverlay::topInset(), 0.0f);
    ui->SetPanel("pnl_title");
    Frames(2);
    EXPECT_EQ(DebugOverlay::topInset(), 0.0f);
}

}  // namespace
}  // namespace by
