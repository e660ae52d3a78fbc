/*
 * Takes an interstitial from request to close against the test ad service and checks which scene
 * is active at each stage. Controller() makes the component, MakeRequest and Show act on it, and
 * Settle gives the service's events time to arrive. The "ad sdk: load" log lines count the
 * requests that got through to the network, while the scene name shows whether the game waited for
 * the advert. Consent and development mode have to be set before Controller(), because the advert
 * object is made there or not at all.
 */
#include <gtest/gtest.h>

#include "ads/MyAdmobInterstitial.h"
#include "ads/MyConsent.h"
#include "ads/ShowInterstitial.h"
#include "platform/ads/TestAdScreens.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "tests/ads/AdvertsFixture.h"

namespace by {
namespace {

class InterstitialTest : public test::AdvertsFixture {
  protected:
    void SetUp() override {
        AdvertsFixture::SetUp();
        MyConsent::myConsentStatus = MyConsent::NON_PERSONALIZED;
    }
    // The frame at the end lets the component start before a test uses it. The empty "loading"
    // template stands in for the overlay until a test needs a visible one.
    MyAdmobInterstitial* Controller() {
        auto* c = Make<MyAdmobInterstitial>("interstitial");
        c->canvasAdLoading = Template("loading", [](GameObject&) {});
        Step();
        return c;
    }
    // Moves the advert's clock to the end of its countdown instead of stepping through it, then
    // lets the closing events arrive. A failed ASSERT_NE leaves this helper but not the test that
    // called it.
    void CloseTheAdvert() {
        TestFullScreenAd* s = ads->screen();
        ASSERT_NE(s, nullptr);
        s->elapsed = TestFullScreenAd::kInterstitialCountdown;
        s->Close();
        Settle();
    }
};

TEST_F(InterstitialTest, NothingLoadedMeansTheNextSceneAtOnce) {
    auto* c = Controller();
    c->Show("b");
    Step();
    EXPECT_EQ(scene(), "b");
    // The scene name is used up by the move, so it cannot be loaded a second time by a later
    // close.
    EXPECT_TRUE(c->sceneToLoad.empty());
    EXPECT_TRUE(LinesStartingWith("ad sdk: showing").empty());
}

TEST_F(InterstitialTest, LoadedAdvertShowsAndTheNextSceneComesWithItsClose) {
    auto* c = Controller();
    c->MakeRequest();
    Settle();
    EXPECT_TRUE(Debug::Contains("NON_PERSONALIZED request INTERSTITIAL"));
    EXPECT_TRUE(Debug::Contains("HandleAdLoaded event received INTERSTITIAL"));
    c->Show("b");
    Settle();
    EXPECT_EQ(scene(), "a");  // the user watches first
    EXPECT_TRUE(Debug::Contains("HandleAdOpened event INTERSTITIAL received"));
    CloseTheAdvert();
    EXPECT_EQ(scene(), "b");
    EXPECT_TRUE(Debug::Contains("HandleAdClosed event INTERSTITIAL received"));
    // A later advert shown without a scene loads nothing when it closes.
    c->MakeRequest();
    Settle();
    c->Show();
    Settle();
    CloseTheAdvert();
    EXPECT_EQ(scene(), "b");
}

TEST_F(InterstitialTest, RequestsWhileLoadingReachTheNetworkButNotOnceLoaded) {
    auto* c = Controller();
    c->MakeRequest();
    c->MakeRequest();
    // Counted before Settle, while neither load has been reported as finished, so both requests go
    // through. The third comes after Settle and stops at the loaded check, which keeps the count
    // at 2.
    EXPECT_EQ(LinesStartingWith("ad sdk: load INTERSTITIAL").size(), 2u);
    Settle();
    c->MakeRequest();
    EXPECT_TRUE(Debug::Contains("INTERSTITIAL requesting while loaded"));
    EXPECT_EQ(LinesStartingWith("ad sdk: load INTERSTITIAL").size(), 2u);
}

TEST_F(InterstitialTest, RequestOnCloseAsksOnceForTheNext) {
    auto* c = Controller();
    c->request_on_close = true;
    // First pass: load 1 is asked for by hand, shown and closed, and the close asks for load 2 and
    // clears request_on_close. Second pass: the request by hand finds load 2 ready and is refused,
    // and its close finds the flag cleared.
    for (int i = 0; i < 2; ++i) {
        c->MakeRequest();
        Settle();
        c->Show();
        Settle();
        CloseTheAdvert();
    }
    // The first close asked for the next (so the second ask by hand found it loaded); the
    // second close asked for nothing.
    EXPECT_EQ(LinesStartingWith("ad sdk: load INTERSTITIAL").size(), 2u);
    EXPECT_EQ(Debug::Count("INTERSTITIAL requesting while loaded"), 1);
    EXPECT_FALSE(c->request_on_close);
    EXPECT_FALSE(c->interstitial->IsLoaded());
}

TEST_F(InterstitialTest, UnknownConsentAtFirstStartMeansNoInterstitialsForTheRun) {
    MyConsent::myConsentStatus = MyConsent::UNKNOWN;
    auto* c = Controller();
    // Without consent no advert object is made, and giving consent afterwards does not make one.
    // Show must still move on to the given scene, or the player would be stuck.
    EXPECT_EQ(c->interstitial, nullptr);
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;  // given later
    c->MakeRequest();
    c->Show("b");
    Settle();
    EXPECT_EQ(scene(), "b");
    EXPECT_TRUE(LinesStartingWith("ad sdk: load").empty());
}

TEST_F(InterstitialTest, DevelopmentModeOnlyLogsAndMovesOn) {
    Application::SetEditor(true);
    auto* c = Controller();
    c->MakeRequest();
    c->Show("b");
    Step();
    EXPECT_EQ(scene(), "b");
    EXPECT_TRUE(Debug::Contains("INTERSTITIAL would be request"));
    EXPECT_TRUE(Debug::Contains("INTERSTITIAL would be SHOW with scene"));
    EXPECT_TRUE(LinesStartingWith("ad sdk: load").empty());
}

TEST_F(InterstitialTest, InterstitialSceneShowsOrMovesOn) {
    struct Case {
        bool controller, loaded;
    };
    // The fourth combination, loaded without a controller, cannot occur since the controller holds
    // the advert.
    for (Case k : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        // Back to "a", because the pass before ended in "b" and the scene name is what tells the
        // outcomes apart.
        engine->LoadSceneNow("a");
        MyAdmobInterstitial* c = k.controller ? Controller() : nullptr;
        if (c && k.loaded) {
            c->MakeRequest();
            Settle();
        }
        // Set before the component is made, so the name is in place when its first frames run.
        ShowInterstitial::scene_to_load_after = std::string("b");
        Make<ShowInterstitial>("show");
        Settle();
        EXPECT_EQ(scene(), k.loaded ? "a" : "b") << k.controller << k.loaded;
        if (k.loaded) {
            CloseTheAdvert();
            EXPECT_EQ(scene(), "b");
        }
        EXPECT_EQ(ShowInterstitial::scene_to_load_after, "b");  // not cleared
        // The controller outlives the change to "b", so it is removed by hand to keep it out of
        // the next pass.
        if (c) DestroyImmediate(&c->gameObject());
        Step();
    }
}

TEST_F(InterstitialTest, OverlayGoesWithTheAdvertsNextEvent) {
    auto* c = Controller();
    // Replaces the empty template from Controller(). The overlay must exist as soon as
    // ShowWithAdLoading returns, before a frame has run, and be gone once Settle has delivered the
    // advert's events.
    c->canvasAdLoading = Template("loading", [](GameObject& root) { root.SetName("overlay"); });
    c->MakeRequest();
    Settle();
    c->ShowWithAdLoading();
    EXPECT_NE(c->canvasInstance(), nullptr);
    Settle();
    EXPECT_EQ(c->canvasInstance(), nullptr);
}

}  // namespace
}  // namespace by
