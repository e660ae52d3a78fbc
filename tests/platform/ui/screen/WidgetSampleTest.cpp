#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationRoot.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/ScreenTest.h"

namespace by {
namespace {

::testing::AssertionResult Near(Color a, Color b, float tol = 0.05f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs ("
                                         << b.r << ", " << b.g << ", " << b.b << ")";
}

Rect ScreenRectOf(const Component* c) {
    return c->gameObject().GetComponent<RectTransform>()->screenRect();
}

// The widgets of a settings card drawn as the game draws them at 1280 x 720: a dark card with
// a list, checkbox, switch, progress bar and countdown, and a light card, each with a button
// that takes the keyboard focus.
class WidgetSampleTest : public test::ScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenScreen("widget sample", 1280, 720, false));
        GameObject::Create("camera")->AddComponent<Camera>();
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
        Transform* c = &canvas->transform();
        Image* dark = UiBuilder::MakePanel(c, "dark", Place::At({0, 0.5f}, {60, 0}, {560, 600}));
        dark->gameObject().AddComponent<NavigationRoot>();
        Transform* d = &dark->transform();
        ScrollRect* list = UiBuilder::MakeScrollView(d, "list", Place::Band(1, 250, -30));
        list->content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 8 * 80);
        for (int i = 0; i < 8; ++i)
            UiBuilder::MakeButton(&list->content->transform(), "level" + std::to_string(i + 1),
                                  {{0, 1}, {1, 1}, {0.5f, 1}, {0, -80.0f * i - 4}, {-40, 72}},
                                  "Level " + std::to_string(i + 1), Icon::None, Style::kSecondary);
        list->content->SetAnchoredPosition({0, 120});  // scrolled to halfway through level 2
        toggle = UiBuilder::MakeToggle(d, "shadows", Place::At({0, 1}, {30, -300}, {260, 64}),
                                       "Shadows", true);
        sw = UiBuilder::MakeSwitch(d, "mirror", Place::At({1, 1}, {-30, -310}, Style::kSwitchSize),
                                   true);
        bar = UiBuilder::MakeProgressBar(d, "loading", Place::At({0.5f, 1}, {0, -400}, {500, 24}),
                                         0.5f);
        clock = UiBuilder::MakeRadialFill(d, "countdown", Place::At({0, 0}, {30, 30}, {120, 120}),
                                          0.75f);
        darkButton = UiBuilder::MakeButton(d, "play", Place::At({1, 0}, {-30, 40}, {240, 72}),
                                           "Play", Icon::Play);
        Image* light = UiBuilder::MakePanel(c, "light", Place::At({1, 0.5f}, {-60, 0}, {520, 400}),
                                            Color::Hex(0xEEF1F5));
        lightButton = UiBuilder::MakeButton(&light->transform(), "ok",
                                            Place::At({0.5f, 0.5f}, {}, {240, 72}), "OK");
        Step(2);
    }
    // Shows the focus on a widget and draws a frame.
    Texture FocusOn(Button* b) {
        EventSystem* es = EventSystem::current();
        es->SetSelectedGameObject(&b->gameObject());
        if (!es->focusVisible()) {
            Input::InjectKey(KeyCode::Tab, true);  // the first key shows it where it is
            Step();
            Input::InjectKey(KeyCode::Tab, false);
        }
        Step();
        return render->renderer().ReadFrame();
    }

    Toggle* toggle = nullptr;
    Toggle* sw = nullptr;
    Image* bar = nullptr;
    Image* clock = nullptr;
    Button* darkButton = nullptr;
    Button* lightButton = nullptr;
};

TEST_F(WidgetSampleTest, TheWidgetsAndTheFocusRingReadOnDarkAndLightPanels) {
    Texture f = FocusOn(darkButton);
    Shot("ui_widgets");
    // The focus ring: amber a few pixels outside the button, the rim dark beyond it.
    Rect b = ScreenRectOf(darkButton);
    float ring = Style::kFocusGap + Style::kFocusRing * 0.5f;
    float rim = Style::kFocusGap + Style::kFocusRing + Style::kFocusRimWidth * 0.5f;
    EXPECT_TRUE(Near(Pixel(f, {b.center().x, b.yMax() + ring}), Style::kFocus));
    EXPECT_TRUE(Near(Pixel(f, {b.xMin() - ring, b.center().y}), Style::kFocus));
    EXPECT_TRUE(Near(Pixel(f, {b.xMin() - rim, b.center().y}), Style::kFocusRim, 0.08f));
    // On the light card the dark rim stands out from the card.
    f = FocusOn(lightButton);
    Shot("ui_widgets_light_focus");
    Rect l = ScreenRectOf(lightButton);
    EXPECT_TRUE(Near(Pixel(f, {l.center().x, l.yMin() - ring}), Style::kFocus));
    EXPECT_TRUE(Near(Pixel(f, {l.center().x, l.yMin() - rim}), Style::kFocusRim, 0.08f));
    EXPECT_TRUE(Near(Pixel(f, {l.center().x, l.yMin() - rim - 6}), Color::Hex(0xEEF1F5)));
    // And the first one no longer has it.
    EXPECT_FALSE(Near(Pixel(f, {b.center().x, b.yMax() + ring}), Style::kFocus));

    // The progress bar: filled to its middle.
    Rect track = ScreenRectOf(bar);
    EXPECT_TRUE(
        Near(Pixel(f, {track.xMin() + track.width * 0.25f, track.center().y}), Style::kAccent));
    EXPECT_FALSE(Near(Pixel(f, {track.xMin() + track.width * 0.75f, track.center().y}),
                      Style::kAccent, 0.2f));
    // The countdown: three quarters clockwise from the top, so its top-left quarter is gone.
    Rect disc = ScreenRectOf(clock);
    Vector2 o = disc.center();
    float q = disc.width * 0.25f;
    EXPECT_TRUE(Near(Pixel(f, {o.x + q, o.y + q}), Style::kAccent));
    EXPECT_TRUE(Near(Pixel(f, {o.x + q, o.y - q}), Style::kAccent));
    EXPECT_TRUE(Near(Pixel(f, {o.x - q, o.y - q}), Style::kAccent));
    EXPECT_FALSE(Near(Pixel(f, {o.x - q, o.y + q}), Style::kAccent, 0.2f));
    // The checkbox shows its mark, the switch its knob on the right of the lit track.
    Rect box = toggle->targetGraphic->rectTransform()->screenRect();
    EXPECT_TRUE(Near(Pixel(f, box.center()), Style::kAccent));
    Rect s = sw->targetGraphic->rectTransform()->screenRect();
    EXPECT_TRUE(Near(Pixel(f, {s.xMax() - s.height * 0.5f, s.center().y}), Style::kText));
    EXPECT_TRUE(Near(Pixel(f, {s.xMin() + s.height * 0.5f, s.center().y}), Style::kAccent));
    // The list is cut at its viewport: nothing of level 1, scrolled out above, shows above it.
    Rect view = ScreenRectOf(GameObject::Find("Viewport")->GetComponent<RectTransform>());
    EXPECT_TRUE(Near(Pixel(f, {view.center().x, view.yMax() + 3}), Style::kPanel, 0.06f));
}

}  // namespace
}  // namespace by
