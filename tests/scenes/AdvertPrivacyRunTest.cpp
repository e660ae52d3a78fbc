/*
 * Runs the app's scenes in a loop, from consent through start-up and interstitial to the world and
 * back by the privacy button, and checks which advert requests were made. A test picks the consent
 * library's behaviour, loads the consent scene and lets RunToTheWorld act as the user who closes
 * adverts. The evidence is mostly the captured debug log, which covers the whole test, so counts
 * add up over both rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/MyAdmobBanner.h"
#include "ads/MyConsent.h"
#include "ads/ShowInterstitial.h"
#include "platform/ads/TestAdScreens.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/bridge/ConsentForm.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "scenes/Adverts.h"
#include "scenes/Scenes.h"
#include "tests/support/AdsFixture.h"

namespace by {
namespace {

// Start-up as the shell has it: the adverts, then through the interstitial to the world.
class StartUp : public Component {
  public:
    void Start() override {
        // Set before the interstitial scene is loaded, so that scene knows where to go on to.
        ShowInterstitial::scene_to_load_after = "game";
        SceneManager::LoadScene("interstitial");
    }
};

// A scripted run through every scene: consent, start-up, interstitial, the world, the privacy
// options back to consent, and around again.
class AdvertPrivacyRunTest : public test::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        CommandLine::SetCurrent(CommandLine());
        RegisterScenes();
        SceneManager::RegisterScene("init", [](Scene& s) {
            AddBanner(s);
            GameObject::Create("start up")->AddComponent<StartUp>();
        });
    }
    // Goes through the real command-line parser, so the option is tested in the same form in which
    // a run receives it.
    void Consent(const std::string& option) {
        CommandLine cmd;
        ASSERT_EQ(cmd.Parse({"--consent", option}), "");
        UseConsent(ConsentOptions::FromRun(cmd));
    }
    // Steps until the world scene is up (the consent scene may wait its 10 s).
    void RunToTheWorld() {
        // At most 720 steps, which at sixty a second is 12 s and so outlasts the 10 s consent
        // wait. The scene's name alone is not enough: a further load may still be pending, which
        // Settled() rules out.
        for (int i = 0; i < 12 * 60 && !(scene() == "game" && Settled()); ++i) {
            // Outstanding advert work is finished before the screen is looked at, so the run does
            // not depend on timing.
            ads->WaitIdle();
            // The user watches an interstitial to its close button.
            if (TestFullScreenAd* advert = ads->screen()) {
                // Moves the advert's clock to the end of its countdown, so it can be closed
                // without stepping through the wait.
                advert->elapsed = TestFullScreenAd::kInterstitialCountdown;
                advert->Close();
            }
            Step();
        }
        // The loop also ends when its steps run out; this turns that into a failure.
        ASSERT_EQ(scene(), "game");
        Settle();
    }
    bool Settled() { return engine->pendingScene().empty(); }
    std::string scene() { return engine->activeScene().name(); }
    void TapPrivacyOptions() {
        GameObject* b = GameObject::Find("btn_privacy");
        ASSERT_NE(b, nullptr);
        b->GetComponent<Button>()->onClick.Invoke();
        // The click only asks for the scene; one step carries out the change.
        Step();
        ASSERT_EQ(scene(), "consent");
    }
    // Looks for three kinds of line: those starting with the SDK's load message, those with "
    // request " anywhere, and those starting with the width request. Calling rfind with position 0
    // tests for a prefix.
    static bool AnyRequest() {
        for (const std::string& l : Debug::Captured())
            if (l.rfind("ad sdk: load", 0) == 0 || l.find(" request ") != std::string::npos ||
                l.rfind("requesting width", 0) == 0)
                return true;
        return false;
    }
};

class NoConsentRunTest : public AdvertPrivacyRunTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(NoConsentRunTest, NoRequestOfAnyKindInARunWithoutConsent) {
    Consent(GetParam());
    engine->LoadSceneNow("consent");
    RunToTheWorld();
    TapPrivacyOptions();
    RunToTheWorld();
    EXPECT_EQ(MyConsent::myConsentStatus, MyConsent::UNKNOWN);
    EXPECT_FALSE(AnyRequest());
    // Two rounds, but the advert network is started once.
    EXPECT_EQ(Debug::Count("ad sdk: starting the desktop test network, fill always"), 1);
    if (std::string(GetParam()) == "none") {
        // Without an answer the fallback is taken in each of the two rounds, hence two lines.
        EXPECT_EQ(Debug::Count("consent: no answer from the consent library, going on without "
                               "adverts"),
                  2);
    }
}

// A library that answers an error, and one that never answers (the 10 s fallback).
INSTANTIATE_TEST_SUITE_P(Answers, NoConsentRunTest, ::testing::Values("form-error", "none"));

TEST_F(AdvertPrivacyRunTest, UserWhoDecidesLaterGetsNoAdvertsAndIsAskedAgain) {
    UseConsent({});
    engine->LoadSceneNow("consent");
    Step(2);
    ASSERT_NE(GameObject::Find("Consent form"), nullptr);
    // Twenty seconds at sixty steps a second, twice the fallback's 10 s: the time limit does not
    // close a form that is already showing.
    Step(20 * 60);  // the form waits for the user
    ASSERT_EQ(scene(), "consent");
    GameObject::Find("Later")->GetComponent<Button>()->onClick.Invoke();
    RunToTheWorld();
    EXPECT_FALSE(AnyRequest());
    TapPrivacyOptions();
    Step(2);
    // Choosing "Later" is not kept as an answer, so the form appears again.
    EXPECT_NE(GameObject::Find("Consent form"), nullptr);
}

TEST_F(AdvertPrivacyRunTest, RequestsComeOnlyAfterTheAnswerAndFollowAChangedChoice) {
    UseConsent({});
    engine->LoadSceneNow("consent");
    Step(2);
    EXPECT_FALSE(AnyRequest());
    GameObject::Find("Accept")->GetComponent<Button>()->onClick.Invoke();
    RunToTheWorld();
    const auto& log = Debug::Captured();
    // The answer must match a whole line, while the first load is found by its prefix because the
    // rest of that line varies.
    auto answer = std::find(log.begin(), log.end(), "consent: PERSONALIZED");
    auto firstLoad = std::find_if(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("ad sdk: load", 0) == 0;
    });
    ASSERT_NE(answer, log.end());
    ASSERT_NE(firstLoad, log.end());
    // Positions in the log stand for time: the answer has to come before the first load.
    EXPECT_LT(answer - log.begin(), firstLoad - log.begin());
    EXPECT_EQ(Debug::Count("PERSONALIZED request BANNER"), 1);
    EXPECT_TRUE(Debug::Contains("PERSONALIZED request REWARDED"));
    EXPECT_TRUE(Debug::Contains("PERSONALIZED request INTERSTITIAL"));
    ASSERT_NE(GameObject::Find("Banner"), nullptr);

    // The privacy options: the form again; the new banner is non-personalised.
    TapPrivacyOptions();
    Step(2);
    GameObject::Find("Non-personalised")->GetComponent<Button>()->onClick.Invoke();
    RunToTheWorld();
    EXPECT_EQ(MyConsent::myConsentStatus, MyConsent::NON_PERSONALIZED);
    EXPECT_EQ(Debug::Count("NON_PERSONALIZED request BANNER"), 1);
    auto loads = LinesStartingWith("ad sdk: load BANNER");
    // One banner load per round, so index 1 is the one made after the changed choice.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[1].find("npa=1"), std::string::npos);
}

}  // namespace
}  // namespace by
