/*
 * Simulates repeated starts of the app to check when the rating question appears and which answers
 * silence it. Two things carry the state: the static firstStart, which lets the question come only
 * in the first scene of a run, and the stored session count and "rated" key. Run() renews the
 * first and rereads the second, so whatever should last between runs must have been saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/app/RunState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "shell/RateManager.h"
#include "shell/RatePopup.h"
#include "tests/shell/ShellTest.h"

namespace by {
namespace {

using test::ShellTest;

class RatePopupTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Scene("menu", [] {
            GameObject::Create("rate")->AddComponent<RatePopup>()->ratePfb =
                Template("rate_popup", [](GameObject& root) {
                    root.AddComponent<RectTransform>();
                    root.AddComponent<RateManager>();
                });
        });
    }
    // One run of the app: the run-wide state afresh, the store read from its file.
    bool Run() {
        RatePopup::firstStart = true;
        Prefs::Reset();
        Open("menu");
        Step();
        return FindObjectOfType<RateManager>() != nullptr;
    }
};

// The count starts at 1 and each run adds one, asking when it finds a multiple of 3. Nine runs
// therefore leave 10. As Run() rereads the file each time, this also shows that the count is
// saved.
TEST_F(RatePopupTest, AskedInRunsThreeSixNineUntilAnswered) {
    std::vector<bool> shown;
    for (int run = 1; run <= 9; ++run) shown.push_back(Run());
    EXPECT_EQ(shown,
              (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
    EXPECT_EQ(Prefs::GetInt("session"), 10);
}

TEST_F(RatePopupTest, SecondSceneOfARunAsksNothing) {
    Prefs::SetInt("session", 3);
    Prefs::Save();
    RatePopup::firstStart = true;
    Open("menu");
    Step();
    ASSERT_NE(FindObjectOfType<RateManager>(), nullptr);
    // firstStart is not set again here, so this counts as a later scene of the same run: no
    // question, and the session stays at 4.
    Open("menu");
    Step();
    EXPECT_EQ(FindObjectOfType<RateManager>(), nullptr);
    EXPECT_EQ(Prefs::GetInt("session"), 4);
}

struct Answer {
    const char* name;
    void (RateManager::*op)();
    // Whether the key must exist afterwards, whatever its value. "No" sets it too, without opening
    // the store.
    bool rated;
    bool storeOpened;
};

class RateAnswerTest : public RatePopupTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(RateAnswerTest, TheAnswerDecidesWhetherItComesAgain) {
    Prefs::SetInt("session", 3);
    // Without saving, the Prefs::Reset in Run() would drop the 3 and the question would not come.
    Prefs::Save();
    ASSERT_TRUE(Run());
    Step();
    RateManager* popup = FindObjectOfType<RateManager>();
    (popup->*GetParam().op)();
    Step();
    EXPECT_EQ(FindObjectOfType<RateManager>(), nullptr);
    EXPECT_EQ(Debug::Contains("open address: https://play.google.com/store/apps/details?id=" +
                              std::string(Application::identifier)),
              GetParam().storeOpened);
    // Written at once: the answer survives a run that ends without writing the store.
    Prefs::Reset();
    EXPECT_EQ(Prefs::HasKey("rated"), GetParam().rated);
    // Runs 4 and 5, which ask nothing in any case; the next multiple of 3 decides.
    Run();
    Run();
    EXPECT_EQ(Run(), !GetParam().rated) << "run 6";
}

INSTANTIATE_TEST_SUITE_P(Answers, RateAnswerTest,
                         ::testing::Values(Answer{"Rate", &RateManager::Rate, true, true},
                                           Answer{"Later", &RateManager::Later, false, false},
                                           Answer{"No", &RateManager::No, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The presence of the key counts, not its value: session 3 would ask, yet a stored 0 is enough to
// prevent it.
TEST_F(RatePopupTest, RatedWithAnyValueKeepsItAway) {
    Prefs::SetInt("session", 3);
    Prefs::SetInt("rated", 0);
    Prefs::Save();
    EXPECT_FALSE(Run());
}

}  // namespace
}  // namespace by
