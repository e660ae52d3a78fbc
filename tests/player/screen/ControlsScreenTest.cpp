#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Style.h"
#include "tests/support/PlayerScreenFixture.h"

namespace by {
namespace {

class ControlsScreenTest : public test::PlayerScreenTest,
                           public ::testing::WithParamInterface<test::ScreenSize> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(GetParam().w, GetParam().h);
    }
    // Screen pixels per reference unit of the canvas.
    float Scale() const { return std::sqrt(width / 1280.0f * (height / 720.0f)); }
};

const std::vector<std::string> kWalking = {
    "btn_forward", "btn_backward", "btn_left",      "btn_right",     "btn_jump",
    "btn_fly",     "btn_mirror",   "btn_delete",    "btn_rotate",    "btn_corner",
    "btn_undo",    "btn_redo",     "btn_edit_mode", "btn_inventory", "inventory_bar"};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_P(ControlsScreenTest, TheRunningWorldShowsThumbSizedSeeThroughControls) {
    Input::InjectMouseMove({width * 0.5f, height * 0.6f});  // a desktop: the mouse hint shows
    StartSeeded(1234);
    ASSERT_EQ(Screen::width, width);
    Texture shown = Frame();
    Shot("controls");
    float s = Scale();

    // Every control on the screen, none on another or on the panel's own corner widgets, and
    // big enough for a thumb.
    std::vector<Rect> rects;
    for (const std::string& name : kWalking) rects.push_back(ScreenRect(name));
    rects.push_back(ScreenRect("txt_mouse_hint"));
    rects.push_back(ScreenRect("btn_title"));
    rects.push_back(ScreenRect("fps"));
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i < kWalking.size() ? kWalking[i] : "hint or corner widget");
        EXPECT_GE(rects[i].xMin(), 0);
        EXPECT_LE(rects[i].xMax(), width);
        EXPECT_GE(rects[i].yMin(), 0);
        EXPECT_LE(rects[i].yMax(), height);
        if (i < kWalking.size()) {
            EXPECT_GE(rects[i].width, Style::kTouchMin * s - 1);
            EXPECT_GE(rects[i].height, Style::kTouchMin * s - 1);
        }
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << j;
    }
    // The pad at the lower left for the left thumb, jump at the lower right for the right.
    Rect pad = ScreenRect("btn_backward"), jump = ScreenRect("btn_jump");
    EXPECT_LT(pad.xMax(), width * 0.35f);
    EXPECT_LT(pad.yMin(), height * 0.15f);
    EXPECT_GT(jump.xMin(), width * 0.75f);
    EXPECT_LT(jump.yMin(), height * 0.25f);

    // The world shows through a button's disc, darkened; its arrow is drawn light on top.
    GameObject* steering = GameObject::Find("pnl_steering");
    steering->SetActive(false);
    Texture hidden = Frame();
    steering->SetActive(true);
    Rect forward = ScreenRect("btn_forward");
    Vector2 disc = forward.center() + Vector2{forward.width * 0.38f, 0};
    Color over = Pixel(shown, disc), world = Pixel(hidden, disc);
    Color c = Style::kControl;
    Color blend{world.r * (1 - c.a) + c.r * c.a, world.g * (1 - c.a) + c.g * c.a,
                world.b * (1 - c.a) + c.b * c.a};
    EXPECT_NEAR(over.r, blend.r, 0.06f);
    EXPECT_NEAR(over.g, blend.g, 0.06f);
    EXPECT_NEAR(over.b, blend.b, 0.06f);
    int light = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        Color p = Pixel(shown, forward.center() + Vector2{0, dy * s});
        if (p.r > 0.85f && p.g > 0.85f && p.b > 0.85f) ++light;
    }
    EXPECT_GE(light, 3);
}

TEST_P(ControlsScreenTest, MirroredTheControlsTradeSides) {
    StartSeeded(1234);
    Rect forward = ScreenRect("btn_forward"), jump = ScreenRect("btn_jump");
    Rect mirror = ScreenRect("btn_mirror");
    Input::InjectTouch(0, TouchPhase::Began, mirror.center());
    Input::InjectTouch(0, TouchPhase::Ended, mirror.center());
    Frame();
    Texture f = Frame();
    Shot("controls_mirrored");
    Rect forward2 = ScreenRect("btn_forward"), jump2 = ScreenRect("btn_jump");
    EXPECT_NEAR(forward2.center().x, width - forward.center().x, 1.0f);
    EXPECT_NEAR(forward2.center().y, forward.center().y, 1.0f);
    EXPECT_NEAR(jump2.center().x, width - jump.center().x, 1.0f);
    // The thumb's edit buttons go with jump; nothing overlaps on the mirrored side either.
    Rect del = ScreenRect("btn_delete");
    EXPECT_LT(del.center().x, width * 0.5f);
    for (const std::string& name : kWalking) {
        if (name != "btn_delete") {
            EXPECT_FALSE(Overlap(del, ScreenRect(name))) << name;
        }
    }
    // The mirror switch stays where it was.
    EXPECT_NEAR(ScreenRect("btn_mirror").center().x, mirror.center().x, 0.5f);
    // Drawn where the layout says: the arrow's light pixels moved with the button.
    int light = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        Color p = Pixel(f, forward2.center() + Vector2{0, dy * Scale()});
        if (p.r > 0.85f && p.g > 0.85f && p.b > 0.85f) ++light;
    }
    EXPECT_GE(light, 3);
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, ControlsScreenTest,
                         ::testing::Values(test::ScreenSize{1280, 720},
                                           test::ScreenSize{2400, 1080}),
                         test::ScreenSizeName);

}  // namespace
}  // namespace by
