#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "tests/support/Pointer.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by {
namespace {

// The world scene in a window of the test's size, drawn as the game draws it.
class GameScreensTest : public test::ScreenTest,
                        public ::testing::WithParamInterface<test::ScreenSize> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenScreen("game screens", GetParam().w, GetParam().h, true));
        test::LoadWorldScene(*engine);
        ui = FindObjectOfType<ManageUI>();
        ASSERT_NE(ui, nullptr);
    }

    void Click(const std::string& name) {
        Step();  // laid out
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        test::ClickAt(*engine, Rect(*go).center());
    }
    static by::Rect Rect(const GameObject& go) {
        return go.GetComponent<RectTransform>()->screenRect();
    }
    // Pixels inside a rectangle darker and brighter than a level.
    static void Count(const Texture& f, by::Rect r, float level, int& dark, int& bright) {
        dark = bright = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                Color c = f.GetPixel(x, y);
                float l = (c.r + c.g + c.b) / 3;
                if (l < level) ++dark;
                if (l > 1 - level) ++bright;
            }
    }
    static float Scale() { return FindObjectOfType<Canvas>()->scaleFactor(); }

    ManageUI* ui = nullptr;
};

// Relative luminance of a pixel as it is shown.
float Luminance(Color c) {
    auto lin = [](float v) { return std::pow(v, 2.2f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

::testing::AssertionResult Near(Color a, Color b, float tol) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs ("
                                         << b.r << ", " << b.g << ", " << b.b << ")";
}

TEST_P(GameScreensTest, TheTitleOverTheSky) {
    Step(3);
    ASSERT_EQ(Screen::width, GetParam().w);
    Shot("title");
    Texture f = render->renderer().ReadFrame();
    float s = Scale();

    // The game's name in dark letters on the sky, wholly on the screen.
    by::Rect name =
        Rect(GameObject::Find("name_over_sky")->transform().Find("game_name")->gameObject());
    int dark = 0, bright = 0;
    Count(f, name, 0.25f, dark, bright);
    EXPECT_GT(dark, 2000 * s * s);
    EXPECT_GE(name.yMax(), 0);
    EXPECT_LE(name.yMax(), GetParam().h);
    // Both cards and all their buttons are on the screen and clear of each other.
    // Side by side where they fit, one above the other on a narrow screen.
    by::Rect play = Rect(*GameObject::Find("card_play"));
    by::Rect worlds = Rect(*GameObject::Find("card_worlds"));
    by::Rect settings = Rect(*GameObject::Find("card_settings"));
    for (const by::Rect& r : {play, worlds, settings}) {
        EXPECT_GE(r.xMin(), 0);
        EXPECT_LE(r.xMax(), GetParam().w);
        EXPECT_GE(r.yMin(), 0);
        EXPECT_LT(r.yMax(), name.yMin());
    }
    auto apart = [](const by::Rect& a, const by::Rect& b) {
        return a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() ||
               b.yMax() < a.yMin();
    };
    EXPECT_TRUE(apart(play, worlds));
    EXPECT_TRUE(apart(worlds, settings));
    EXPECT_TRUE(apart(play, settings));
    // The start button in its colour beside its label; the card in the panel colour.
    by::Rect start = Rect(*GameObject::Find("btn_new_world"));
    EXPECT_TRUE(Near(Pixel(f, {start.xMax() - 8 * s, start.center().y}), Style::kPrimary, 0.04f));
    EXPECT_TRUE(Near(Pixel(f, {play.xMin() + 8 * s, play.center().y}), Style::kPanel, 0.06f));
    // Its caption is light text.
    Count(f, Rect(GameObject::Find("btn_new_world")->transform().Find("Text")->gameObject()), 0.1f,
          dark, bright);
    EXPECT_GT(bright, 150 * s * s);
}

TEST_P(GameScreensTest, TheRunningGameWithAMessage) {
    Click("btn_new_world");
    ASSERT_EQ(ui->curr_pnl, "pnl_running");
    // The same view every run: a world of a known seed, streamed in and landed on.
    GameCore::instance->StartEmptyWithSeed(1234);
    Step(300);
    GameCore::instance->ShowMessage("Settings reset");
    Step(20);
    Shot("running");
    Texture f = render->renderer().ReadFrame();
    float s = Scale();

    // The message stands on its dark plate with light letters, above the middle.
    GameObject* label = GameObject::Find("message(Clone)");
    ASSERT_NE(label, nullptr);
    by::Rect r = Rect(*label);
    EXPECT_NEAR(r.center().y, GetParam().h / 2 + 85 * s, 2);
    // Its letters stand out from the plate as body text must (contrast of 4.5 to 1).
    std::vector<float> levels;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
            levels.push_back(Luminance(f.GetPixel(x, y)));
    std::sort(levels.begin(), levels.end());
    float plate = levels[levels.size() / 2], letters = levels.back();
    EXPECT_GT((letters + 0.05f) / (plate + 0.05f), 4.5f) << plate << " " << letters;
    // The button back to the title and the frame rate sit in the top corners.
    by::Rect menu = Rect(*GameObject::Find("btn_title"));
    EXPECT_LT(menu.xMin(), 40 * s);
    EXPECT_GT(menu.yMax(), GetParam().h - 40 * s);
    by::Rect fps = Rect(*GameObject::Find("fps"));
    EXPECT_GT(fps.xMax(), GetParam().w - 140 * s);
    EXPECT_GT(fps.yMax(), GetParam().h - 40 * s);
}

// Everything a player presses is at least 48 density-independent pixels each way.
void ExpectThumbSized(const GameObject& root) {
    const float least = 48.0f * Screen::dpi / 160.0f;
    for (Selectable* s : root.GetComponentsInChildren<Selectable>()) {
        by::Rect r = s->gameObject().GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(std::min(r.width, r.height), least - 0.5f) << s->gameObject().name();
    }
}

// Every label of what is shown fits its rectangle, and every rectangle the screen.
void ExpectAllFits(const GameObject& root, int w, int h) {
    for (Text* t : root.GetComponentsInChildren<Text>()) {
        by::Rect r = t->gameObject().GetComponent<RectTransform>()->screenRect();
        const TextLayout& l = t->layout();
        std::string what = t->gameObject().name() + " \"" + t->text + "\"";
        EXPECT_LE(l.height(), r.height + 1) << what;
        for (int lw : l.lineWidths) EXPECT_LE(lw, r.width + 1) << what;
        EXPECT_GE(r.xMin(), 0) << what;
        EXPECT_LE(r.xMax(), w) << what;
        EXPECT_GE(r.yMin(), 0) << what;
        EXPECT_LE(r.yMax(), h) << what;
    }
}

TEST_P(GameScreensTest, EveryPanelFitsTheScreen) {
    struct Shown {
        const char* panel;
        bool worldRunning;
    } cases[] = {{"pnl_title", false},    {"pnl_howto", false},   {"pnl_reset", false},
                 {"pnl_exit", false},     {"pnl_message", false}, {"pnl_title", true},
                 {"pnl_new_world", true}, {"pnl_running", true}};
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.panel);
        if (c.worldRunning) {
            GameCore::instance->StartEmptyWithSeed(1234);
            GameCore::instance->EnableBackToGameBtn();
            Step(200);
        }
        if (std::string(c.panel) == "pnl_message")
            ui->SetMessage("The world could not be loaded: its file is damaged.");
        else
            ui->SetPanel(c.panel);
        Step(2);
        Shot(std::string(c.panel).substr(4) + (c.worldRunning ? "_over_world" : ""));
        ExpectAllFits(*GameObject::Find(c.panel), GetParam().w, GetParam().h);
        ExpectThumbSized(*GameObject::Find(c.panel));
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, GameScreensTest,
                         ::testing::Values(test::ScreenSize{1280, 720},
                                           test::ScreenSize{2400, 1080}, test::ScreenSize{400, 800},
                                           test::ScreenSize{800, 600},
                                           test::ScreenSize{1920, 1080}),
                         test::ScreenSizeName);

}  // namespace
}  // namespace by
