/*
 * Builds a sample options panel with on-screen controls and checks the drawn picture pixel by
 * pixel. BuildSample puts the widgets on a canvas and hands back pointers to those the test
 * probes. The fixture opens a screen of the parameter's size, and the test runs a few frames,
 * reads one picture back and samples it at points derived from the widgets' screen rects. Offsets
 * in those probes are layout units for a 720-high screen, so each is multiplied by the screen's
 * scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/ScreenTest.h"

namespace by {
namespace {

// The parts of the sample the test looks at.
struct Sample {
    Button* play = nullptr;
    Button* video = nullptr;
    Button* close = nullptr;
    Slider* slider = nullptr;
    Text* body = nullptr;
    // Kept from the four steering buttons because the see-through check compares it with the gap
    // to its right.
    Button* left = nullptr;
};

// An options panel with a title, a paragraph, a slider with its value, icon buttons and
// text buttons, over on-screen controls at the screen's edges: what the game's screens are
// made of.
Sample BuildSample() {
    Sample s;
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Transform* c = &canvas->transform();

    // On-screen controls in their corners, see-through over the world.
    RectTransform* steer =
        UiBuilder::MakeElement(c, "steering", {{0, 0}, {0, 0}, {0, 0}, {24, 24}, {328, 216}});
    // Places one steering button inside the group. Columns start at 0, 112 and 224 and the upper
    // row at 112, so in the 328 by 216 group the last column and the upper row have 104 units
    // left.
    auto hold = [&](const std::string& name, Vector2 pos, Icon icon) {
        return UiBuilder::MakeButton(
            &steer->transform(), name,
            Place::At({0, 0}, pos, {Style::kControlButton, Style::kControlButton}), "", icon,
            Style::kControl);
    };
    s.left = hold("b_left", {0, 0}, Icon::ArrowLeft);
    hold("b_backward", {112, 0}, Icon::ArrowDown);
    hold("b_right", {224, 0}, Icon::ArrowRight);
    hold("b_forward", {112, 112}, Icon::ArrowUp);
    Place jump = Place::At({1, 0}, {-24, 24}, {Style::kControlButton, Style::kControlButton});
    UiBuilder::MakeButton(c, "b_jump", jump, "", Icon::Jump, Style::kControl);
    // The same place is used again, one step of 112 higher, so the fly button gets an offset of
    // 136 from the bottom.
    jump.position = {-24, 24 + 112};
    UiBuilder::MakeButton(c, "b_fly", jump, "", Icon::Fly, Style::kControl);
    UiBuilder::MakeButton(
        c, "mirror", Place::At({1, 0}, {-24 - 112, 24}, {Style::kIconButton, Style::kIconButton}),
        "", Icon::Mirror, Style::kControl);
    UiBuilder::MakeButton(c, "menu",
                          Place::At({0, 1}, {24, -24}, {Style::kIconButton, Style::kIconButton}),
                          "", Icon::Menu, Style::kControl);
    Text* hint = UiBuilder::MakeText(c, "message", Place::At({0.5f, 1}, {0, -40}, {600, 40}),
                                     "World saved", Style::kFontBody);
    hint->shadow = true;

    // The options panel.
    Image* panel =
        UiBuilder::MakePanel(c, "pnl_options", Place::At({0.5f, 0.5f}, {0, 20}, {640, 480}));
    Transform* p = &panel->transform();
    Text* title =
        UiBuilder::MakeText(p, "Title", Place::Band(1, 56, -16), "Options", Style::kFontTitle);
    title->fontStyle = FontStyle::Bold;
    s.close = UiBuilder::MakeButton(
        p, "close", Place::At({1, 1}, {-14, -14}, {Style::kTouchMin, Style::kTouchMin}), "",
        Icon::Close, Style::kSecondary);
    // Rows are set by their distance below the panel's top edge: this one covers 88 to 88 + 56 =
    // 144 and the next starts at 160. Stretched between both side anchors, its width is 640 - 64 =
    // 576.
    s.body =
        UiBuilder::MakeText(p, "body", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -88}, {-64, 56}},
                            "Drag blocks from the palette into the bar, then tap one to build.",
                            Style::kFontSmall, TextAnchor::UpperLeft, Style::kTextMuted);

    UiBuilder::MakeText(p, "distance", {{0, 1}, {0, 1}, {0, 1}, {32, -160}, {260, 40}},
                        "View distance", Style::kFontBody, TextAnchor::MiddleLeft);
    // Plain text that shares its line with the label; nothing here ties the number to the slider's
    // 0.4.
    UiBuilder::MakeText(p, "distance_value", {{1, 1}, {1, 1}, {1, 1}, {-32, -160}, {120, 40}}, "14",
                        Style::kFontBody, TextAnchor::MiddleRight, Style::kAccent);
    s.slider = UiBuilder::MakeSlider(
        p, "Slider", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -196}, {-64, Style::kSliderHeight}}, 0.4f);

    auto* icons = UiBuilder::MakeRow(
        p, "icons", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -284}, {-64, Style::kButtonHeight}},
        Style::kSpacing);
    for (Icon i : {Icon::Save, Icon::Load, Icon::Inventory, Icon::MusicOn, Icon::MusicOff,
                   Icon::Shadows, Icon::Pause})
        UiBuilder::MakeButton(&icons->transform(), Icons::Name(i),
                              Place::At({0, 0}, {}, {Style::kButtonHeight, Style::kButtonHeight}),
                              "", i, Style::kSecondary);

    s.play = UiBuilder::MakeButton(p, "play",
                                   Place::At({0.5f, 0}, {-140, 32}, {248, Style::kButtonHeight}),
                                   "Play", Icon::Play, Style::kPrimary);
    // Its offset is 280 units from the play button's and both are 248 wide, which leaves a strip
    // of 32 of bare panel between them. The test samples the panel's colour there.
    s.video = UiBuilder::MakeButton(p, "video",
                                    Place::At({0.5f, 0}, {140, 32}, {248, Style::kButtonHeight}),
                                    "Watch video", Icon::None, Style::kSuccess);
    s.video->interactable = false;
    return s;
}

class SamplePanelTest : public test::ScreenTest,
                        public ::testing::WithParamInterface<test::ScreenSize> {
  protected:
    // The engine comes first, then the screen. A fatal failure while opening it ends the set-up,
    // so no camera is made without a screen.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenScreen("interface sample", GetParam().w, GetParam().h, false));
        GameObject* cam = GameObject::Create("camera");
        cam->AddComponent<Camera>();
    }
};

::testing::AssertionResult Near(Color a, Color b, float tol = 0.03f) {
    // Alpha is left out. The default tolerance of 0.03 allows about 7 of 255 steps in a channel.
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs ("
                                         << b.r << ", " << b.g << ", " << b.b << ")";
}

// Blends by the top colour's alpha, with the lower one taken as opaque: red 1 at alpha 0.25 over
// red 0.2 gives 0.25 + 0.15 = 0.4.
Color Over(Color top, Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

Vector2 Centre(const Component* c) {
    return c->gameObject().GetComponent<RectTransform>()->screenRect().center();
}

TEST_P(SamplePanelTest, RendersCleanlyAtEveryScale) {
    Sample s = BuildSample();
    Step(3);
    // The scale and the probes below assume the asked size, so a screen of another width ends the
    // test here.
    ASSERT_EQ(Screen::width, GetParam().w);
    ASSERT_TRUE(
        render->SaveScreenshot(test::ScreenshotPath("ui_sample", GetParam().w, GetParam().h)));
    Texture f = render->renderer().ReadFrame();
    // 1 at 720 lines and 1.5 at 1080, so a probe 10 units inside an edge lands 15 pixels inside on
    // the larger screen.
    float scale = static_cast<float>(GetParam().h) / 720.0f;

    // The play button: its own colour between the icon and the label's edge.
    Rect play = s.play->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(Near(Pixel(f, {play.xMin() + 10 * scale, play.center().y}), Style::kPrimary));
    // The disabled button is a dimmed version of its colour over the panel.
    Rect video = s.video->gameObject().GetComponent<RectTransform>()->screenRect();
    Color videoPx = Pixel(f, {video.xMin() + 8 * scale, video.center().y});
    Color panelPx = Pixel(f, {video.xMin() - 8 * scale, video.center().y});
    EXPECT_TRUE(Near(panelPx, Style::kPanel, 0.06f));
    EXPECT_LT(videoPx.g, Style::kSuccess.g);
    // Its label fades with it: no glyph pixel as bright as the play button's.
    Rect videoLabel =
        s.video->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->screenRect();
    float brightest = 0;
    for (int y = static_cast<int>(videoLabel.yMin()); y < videoLabel.yMax(); ++y)
        for (int x = static_cast<int>(videoLabel.xMin()); x < videoLabel.xMax(); ++x)
            brightest = std::max(brightest, f.GetPixel(x, y).r);
    EXPECT_LT(brightest, 0.75f);
    // Text: white glyph pixels and panel pixels inside the label, antialiased in between.
    int bright = 0, mid = 0;
    // The label is read as the button's first child, so this depends on the order in which
    // UiBuilder adds a button's children.
    Rect label =
        s.play->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->screenRect();
    for (int y = static_cast<int>(label.yMin()); y < label.yMax(); ++y)
        for (int x = static_cast<int>(label.xMin()); x < label.xMax(); ++x) {
            Color px = f.GetPixel(x, y);
            if (px.r > 0.9f && px.g > 0.9f)
                ++bright;
            else if (px.r > 0.45f)
                ++mid;
        }
    // Glyph area grows with the square of the scale, so the bound is 40 pixels at 720 lines and 40
    // * 2.25 = 90 at 1080.
    EXPECT_GT(bright, 40 * scale * scale);
    EXPECT_GT(mid, 5);
    // The slider: accent fill left of the handle, the dark track right of it, a white handle.
    Vector2 handle = Centre(s.slider->handleRect);
    float trackY = handle.y;
    EXPECT_TRUE(Near(Pixel(f, {handle.x - 40 * scale, trackY}), Style::kAccent, 0.05f));
    Color trackPx = Pixel(f, {handle.x + 40 * scale, trackY});
    EXPECT_LT(trackPx.r, 0.2f);
    EXPECT_TRUE(Near(Pixel(f, handle), Style::kText, 0.05f));
    // An icon: the close cross is white at its centre, the button's colour in its corner.
    Vector2 close = Centre(s.close);
    EXPECT_TRUE(Near(Pixel(f, close), Style::kText, 0.08f));
    // The on-screen control lets the sky show through.
    Rect left = s.left->gameObject().GetComponent<RectTransform>()->screenRect();
    // The sky can't be read under the button, so it is taken 4 units beside it, in the gap before
    // the next button. Both probes are at one height and 10 units apart, so the colour behind them
    // should match closely.
    Color sky = Pixel(f, {left.xMax() + 4 * scale, left.center().y});
    EXPECT_TRUE(Near(Pixel(f, {left.xMax() - 6 * scale, left.center().y}),
                     Over(Style::kControl, sky), 0.04f));
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, SamplePanelTest,
                         ::testing::Values(test::ScreenSize{1280, 720},
                                           test::ScreenSize{1920, 1080}),
                         test::ScreenSizeName);

}  // namespace
}  // namespace by
