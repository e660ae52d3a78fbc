/*
 * Opens confirm, exit and how-to-play popups from the small templates of ShellTest and checks how
 * many exist, which action runs and how fast time passes meanwhile. A popup is asked for through
 * its opener, given a frame to appear, answered through its button or closing method, and given
 * another frame to go away. The frames between the calls matter, because the tests look objects up
 * again after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ConfirmManager.h"
#include "shell/ConfirmPopup.h"
#include "shell/ExitManager.h"
#include "shell/HowToPlay.h"
#include "tests/shell/ShellTest.h"

namespace by {
namespace {

using test::ShellTest;

class ConfirmPopupTest : public ShellTest {
  protected:
    // The base set-up comes first, since it starts the engine and clears the build list that
    // Scene() then adds to.
    void SetUp() override {
        ShellTest::SetUp();
        Scene("s", [] {
            GameObject::Create("asker")->AddComponent<ConfirmPopup>()->confirmPfb =
                ConfirmTemplate();
        });
        Open("s");
        asker = FindObjectOfType<ConfirmPopup>();
    }
    ConfirmPopup* asker = nullptr;
    // Looked up afresh on each call, so it gives null once the popup has gone instead of a stale
    // pointer.
    static ConfirmManager* Popup() { return FindObjectOfType<ConfirmManager>(); }
};

TEST_F(ConfirmPopupTest, ASecondQuestionIsDroppedAndTheFirstKeepsItsAction) {
    int first = 0, second = 0;
    asker->ConfirmCall([&] { ++first; }, "first?");
    // Asked in the same frame as the first, before any Step, so the opener must refuse it at once
    // and not merely when the popup is already on screen.
    asker->ConfirmCall([&] { ++second; }, "second?");
    Step();
    ASSERT_EQ(FindObjectsOfType<ConfirmManager>().size(), 1u);
    EXPECT_EQ(Popup()->caption->text, "first?");
    Popup()->btnYes->onClick.Invoke();
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Popup(), nullptr);
    // Once closed, the next question opens.
    asker->ConfirmCall([&] { ++second; }, "again?");
    Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->caption->text, "again?");
}

TEST_F(ConfirmPopupTest, NoClosesWithoutTheAction) {
    int calls = 0;
    asker->ConfirmCall([&] { ++calls; }, "sure?");
    Step();
    Popup()->btnNo->onClick.Invoke();
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(asker->isOpen());
}

// Time scale while a popup is open and after each way of closing it.
struct ScaleCase {
    // Also selects in the test body which popup opens and how it is closed.
    const char* name;
    float open;
    float afterClose;
};

class PopupTimeScaleTest : public ShellTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PopupTimeScaleTest, StopsOrCrawlsThenRunsAgain) {
    std::string which = GetParam().name;
    Scene("s", [which] {
        auto* asker = GameObject::Create("asker")->AddComponent<ConfirmPopup>();
        asker->confirmPfb = ConfirmTemplate();
        // The exit popup is placed with the scene, so this row makes no ConfirmCall and slows time
        // to 0.01 instead of stopping it.
        if (which == "exit") Instantiate(ExitTemplate());
    });
    Open("s");
    if (which == "yes" || which == "no") FindObjectOfType<ConfirmPopup>()->ConfirmCall([] {}, "?");
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale, GetParam().open);
    Step(5);
    EXPECT_FLOAT_EQ(Time::timeScale, GetParam().open) << "nothing else changes it while open";
    if (which == "yes") FindObjectOfType<ConfirmManager>()->btnYes->onClick.Invoke();
    if (which == "no") FindObjectOfType<ConfirmManager>()->btnNo->onClick.Invoke();
    if (which == "exit") FindObjectOfType<ExitManager>()->Back();
    // Frames still run at time scale 0, which lets the popup close and the scale return to 1.
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale, GetParam().afterClose);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupTimeScaleTest,
                         ::testing::Values(ScaleCase{"yes", 0.0f, 1.0f},
                                           ScaleCase{"no", 0.0f, 1.0f},
                                           ScaleCase{"exit", 0.01f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, HowToPlayOpensAtMostOneAndClosesItself) {
    Scene("s",
          [] { GameObject::Create("opener")->AddComponent<HowToPlay>()->pfb = HowToTemplate(); });
    Open("s");
    auto* opener = FindObjectOfType<HowToPlay>();
    for (int i = 0; i < 3; ++i) {
        opener->OpenHowToPlay();
        Step();
    }
    // The popup goes by this name although its template is called "howto".
    GameObject* popup = Named("CanvasHowToPlay");
    ASSERT_NE(popup, nullptr);
    int popups = 0;
    // The opener carries a HowToPlay as well, so a plain count would give 2; comparing the objects
    // leaves just the popup.
    for (HowToPlay* h : FindObjectsOfType<HowToPlay>())
        if (&h->gameObject() != &opener->gameObject()) ++popups;
    EXPECT_EQ(popups, 1);
    // Called on the popup's own component; the opener, which has the same type, must survive.
    popup->GetComponent<HowToPlay>()->ClosePopup();
    Step();
    EXPECT_EQ(Named("CanvasHowToPlay"), nullptr);
    EXPECT_NE(Named("opener"), nullptr);
}

}  // namespace
}  // namespace by
