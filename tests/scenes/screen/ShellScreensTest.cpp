#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "scenes/InitScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SettingsView.h"
#include "scenes/ShellPopups.h"
#include "shell/ConfirmPopup.h"
#include "shell/ExitPopup.h"
#include "shell/HowToPlay.h"
#include "shell/LevelBtn.h"
#include "shell/RatePopup.h"
#include "shell/ShellText.h"
#include "shell/StaticVars.h"
#include "tests/support/ScreenTest.h"

namespace by {
namespace {

// The shell's screens drawn as the game draws them: the start-up stripes, the menu with three
// levels of which the third is locked, and each popup over the menu.
class ShellScreensTest : public test::ScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenScreen("shell screens", 1280, 720, false));
        SceneManager::ClearBuildList();
        SceneManager::RegisterScene("init", BuildInitScene);
        // The menu makes its level buttons from the registered scenes, so three level names give
        // three buttons. The scenes can be empty because no test here enters them.
        for (const char* name : {"game", "level_1", "level_2", "level_3"})
            SceneManager::RegisterScene(name, [](Scene&) {});
        SceneManager::RegisterScene("menu", BuildMenuScene);
        // Levels 1 and 2 are open and level 3 is locked, which the menu test relies on.
        StaticVars::maxLevel = 2;
        RatePopup::firstStart = false;  // the rate popup only when a test opens it
    }
    // The pixels come from the saved PNG, so the checks see the picture a person would open. The
    // result can be null if loading fails, hence the ASSERT in callers.
    TexturePtr Frame(const std::string& name) {
        Step(2);
        return Texture::LoadPNG(Shot(name));
    }
    static Rect Place(GameObject& go) { return go.GetComponent<RectTransform>()->screenRect(); }
    static float Light(Color c) { return (c.r + c.g + c.b) / 3.0f; }
    // The height of the whole text and the width of each laid-out line may exceed the label's
    // rectangle by one pixel at most, which allows for rounding. The rectangle itself must also
    // lie between the screen's left and right edges.
    void ExpectLabelsFit(const GameObject& root) const {
        for (Text* t : root.GetComponentsInChildren<Text>()) {
            Rect r = t->gameObject().GetComponent<RectTransform>()->screenRect();
            const TextLayout& l = t->layout();
            std::string what = t->gameObject().name() + " \"" + t->text + "\"";
            EXPECT_LE(l.height(), r.height + 1) << what;
            for (int lw : l.lineWidths) EXPECT_LE(lw, r.width + 1) << what;
            EXPECT_GE(r.xMin(), 0) << what;
            EXPECT_LE(r.xMax(), width) << what;
        }
    }
};

TEST_F(ShellScreensTest, StartUpStripesAroundTheOldScreen) {
    engine->LoadSceneNow("init");
    TexturePtr f = Frame("init");
    ASSERT_NE(f, nullptr);
    // The middle is the old machine's blue screen; the edge shows stripes of the palette.
    Color middle = Pixel(*f, {640, 300});
    EXPECT_LT(middle.r, 0.05f);
    EXPECT_NEAR(middle.b, 170 / 255.0f, 0.03f);
    int changes = 0;
    // Walks up the column at x = 10 and counts the rows whose brightness differs from the row
    // below. A border of one plain colour would give 0.
    for (int y = 1; y < 720; ++y)
        if (Light(Pixel(*f, {10, static_cast<float>(y)})) !=
            Light(Pixel(*f, {10, static_cast<float>(y - 1)})))
            ++changes;
    EXPECT_GT(changes, 10) << "stripes along the border";
}

TEST_F(ShellScreensTest, MenuShowsOpenAndLockedLevels) {
    engine->LoadSceneNow("menu");
    TexturePtr f = Frame("menu");
    ASSERT_NE(f, nullptr);
    auto levels = FindObjectsOfType<LevelBtn>();
    ASSERT_EQ(levels.size(), 3u);
    // An open level's face is the bright button blue; the locked one lies under a dark veil.
    Vector2 open = Place(levels[1]->gameObject()).center() + Vector2(30, 30);
    // The buttons are taken in the order they are found, so index 1 must be level 2 and index 2
    // the locked level 3.
    Vector2 locked = Place(levels[2]->gameObject()).center() + Vector2(40, 40);
    EXPECT_GT(Pixel(*f, open).b, 0.6f);
    // The veil is judged relative to the open button: if that has a brightness of 0.5, the locked
    // one must stay below 0.3.
    EXPECT_LT(Light(Pixel(*f, locked)), Light(Pixel(*f, open)) * 0.6f);
}

// One popup to open: name goes into the shot and test names, and object is what the opened popup
// is called in the scene. As open is a plain function pointer, the lambdas given for it cannot
// capture anything.
struct PopupCase {
    const char* name;
    void (*open)();
    const char* object;
};

class ShellPopupScreensTest : public ShellScreensTest,
                              public ::testing::WithParamInterface<PopupCase> {};

TEST_P(ShellPopupScreensTest, PopupOverTheDimmedMenu) {
    // The bare menu is shot first, because dimming is measured at the same pixel before and after:
    // less than 70 percent of the light may remain.
    engine->LoadSceneNow("menu");
    TexturePtr before = Frame(std::string("menu_under_") + GetParam().name);
    GetParam().open();
    TexturePtr f = Frame(std::string("popup_") + GetParam().name);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(GameObject::Find(GetParam().object), nullptr);
    // The sky at the top corner is dimmed behind the popup.
    EXPECT_LT(Light(Pixel(*f, {40, 700})), Light(Pixel(*before, {40, 700})) * 0.7f);
}

// The object names depend on how each popup is opened. Exit and settings are instantiated and
// renamed here, while confirm and rate keep the "(Clone)" that Instantiate adds to the template's
// name.
INSTANTIATE_TEST_SUITE_P(
    Popups, ShellPopupScreensTest,
    ::testing::Values(
        PopupCase{"howto", [] { FindObjectOfType<HowToPlay>()->OpenHowToPlay(); },
                  "CanvasHowToPlay"},
        PopupCase{
            "exit",
            [] { Instantiate(FindObjectOfType<ExitPopup>()->exitPfb)->SetName("CanvasExit"); },
            "CanvasExit"},
        PopupCase{"confirm",
                  [] { FindObjectOfType<ConfirmPopup>()->ConfirmCall([] {}, "reset stats?"); },
                  "CanvasConfirm(Clone)"},
        PopupCase{"settings",
                  [] { Instantiate(MakeSettingsPopupTemplate())->SetName("CanvasSettings"); },
                  "CanvasSettings"},
        PopupCase{"rate", [] { Instantiate(FindObjectOfType<RatePopup>()->ratePfb); },
                  "CanvasRate(Clone)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every label of the shell's screens fits its rectangle, in each language.
class ShellTextsFitTest : public ShellScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShellTextsFitTest, EveryLabelFitsInEveryLanguage) {
    // The language is chosen before the templates are made and the scenes loaded, so that the
    // labels are built in it.
    ShellText::SetChoice(GetParam());
    const std::vector<std::pair<const char*, Template>> popups = {
        {"settings", MakeSettingsPopupTemplate()}, {"howto", MakeHowToPlayTemplate()},
        {"exit", MakeExitPopupTemplate()},         {"rate", MakeRatePopupTemplate()},
        {"confirm", MakeConfirmPopupTemplate()},
    };
    for (const char* scene : {"init", "menu"}) {
        SCOPED_TRACE(scene);
        engine->LoadSceneNow(scene);
        Step(2);
        // The two scenes have differently named root canvases, and the labels are gathered from
        // below that root.
        ExpectLabelsFit(
            *GameObject::Find(std::string(scene) == "init" ? "CanvasLoading" : "Canvas"));
    }
    for (const auto& [name, popup] : popups) {
        SCOPED_TRACE(name);
        GameObject* open = Instantiate(popup);
        Step(2);
        ExpectLabelsFit(*open);
        // Destroyed at once, so that two popups are never open together over the menu, the scene
        // loaded last.
        DestroyImmediate(open);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShellTextsFitTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) {
                             // Choices count from 1 and the list from 0, so choice 1 takes entry
                             // 0. GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores.
                             return ShellText::Languages()[static_cast<size_t>(info.param - 1)];
                         });

}  // namespace
}  // namespace by
