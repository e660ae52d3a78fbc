/*
 * Drives the banner controller against a simulated ad network and checks what is requested, shown
 * and logged. SetUp gives personalized consent, since without a usable one no banner is made. A
 * test then creates the controller, and Step takes it as far as its request while Settle lets the
 * answer arrive. Calls placed between the two therefore act on a load that is still pending.
 */
#include <gtest/gtest.h>

#include "ads/MyAdmobBanner.h"
#include "ads/MyConsent.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Screen.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "tests/ads/AdvertsFixture.h"

namespace by {
namespace {

class BannerTest : public test::AdvertsFixture {
  protected:
    void SetUp() override {
        AdvertsFixture::SetUp();
        MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
    }
    // The strip is an object of its own, "Banner", apart from the controller's "banner". A strip
    // that can't be found counts as unseen, so this also works before one exists.
    static bool Seen() {
        GameObject* strip = GameObject::Find("Banner");
        return strip && strip->activeInHierarchy();
    }
};

TEST_F(BannerTest, WidthIsTheSafeAreaInWholeDensityPixels) {
    struct Case {
        int screen, safeArea;
        float scale;
        int width;
    };
    // Fractions are dropped: 1080 / 2.75 = 392.7 gives 392, and 1280 / 0.6 = 2133.3 gives 2133. A
    // safe area of 0 falls back to the screen width; otherwise it wins, as 2200 / 2.75 = 800
    // shows.
    const Case cases[] = {{1080, 1080, 2.75f, 392},
                          {1080, 0, 2.75f, 392},
                          {2400, 2200, 2.75f, 800},
                          {1280, 0, 0.6f, 2133}};
    for (const Case& c : cases) {
        Screen::width = c.screen;
        Screen::safeAreaWidth = c.safeArea;
        Screen::dpi = c.scale * 160.0f;
        EXPECT_EQ(MyAdmobBanner::RequestWidth(), c.width) << c.screen << " " << c.safeArea;
    }
    // The loop leaves its last case in these statics, so they are set again before a controller
    // measures them; 440 is 2.75 * 160.
    Screen::width = 1080;
    Screen::safeAreaWidth = 0;
    Screen::dpi = 440;
    Make<MyAdmobBanner>("banner");
    Step();
    EXPECT_TRUE(Debug::Contains("requesting width: 392"));
    EXPECT_EQ(LinesStartingWith("ad sdk: load BANNER").size(), 1u);
    EXPECT_NE(LinesStartingWith("ad sdk: load BANNER")[0].find(
                  "unit test-banner extras {max_ad_content_rating=G} test devices "
                  "{device-1, device-2}"),
              std::string::npos);
}

TEST_F(BannerTest, HiddenBeforeTheLoadStaysHiddenUntilShown) {
    auto* banner = Make<MyAdmobBanner>("banner");
    Step();
    // Hidden while the request is pending: the load must still complete, yet not bring the strip
    // up.
    banner->ShowBanner(false);
    Settle();
    EXPECT_TRUE(banner->loaded);
    EXPECT_TRUE(Debug::Contains("HandleAdLoaded event received"));
    EXPECT_FALSE(Seen());
    banner->ShowBanner(true);
    Step();
    EXPECT_TRUE(Seen());
}

TEST_F(BannerTest, ShownBeforeTheLoadAppearsWithTheLoad) {
    auto* banner = Make<MyAdmobBanner>("banner");
    Step();  // requested; the answer can come at the next frame's dispatch at the earliest
    banner->ShowBanner(true);
    // Asking to show doesn't put the view up before its advert is there; the wish is kept and
    // takes effect on load.
    EXPECT_FALSE(banner->loaded);
    EXPECT_FALSE(banner->bannerView->shown());
    Settle();
    EXPECT_TRUE(Seen());
}

TEST_F(BannerTest, FailedLoadIsOnlyLogged) {
    // Set before the controller is made, because that sends its request without being asked.
    ads->SetFill(AdFill{AdFill::Mode::Fail, "offline"});
    auto* banner = Make<MyAdmobBanner>("banner");
    Settle();
    EXPECT_TRUE(Debug::Contains("HandleFailedToReceiveAd event received with message: offline"));
    EXPECT_FALSE(banner->loaded);
    EXPECT_EQ(LinesStartingWith("ad sdk: load").size(), 1u);  // no retry
}

TEST_F(BannerTest, OneControllerForTheRunWhicheverSceneMadeIt) {
    auto* first = Make<MyAdmobBanner>("banner");
    Settle();
    // The first controller has to outlive its scene. The second one's whole object must go, and
    // without a request of its own.
    engine->LoadSceneNow("b");
    auto* second = Make<MyAdmobBanner>("banner 2");
    (void)second;
    Settle();
    EXPECT_EQ(MyAdmobBanner::instance, first);
    EXPECT_EQ(GameObject::Find("banner 2"), nullptr);
    EXPECT_NE(GameObject::Find("banner"), nullptr);
    EXPECT_EQ(LinesStartingWith("ad sdk: load BANNER").size(), 1u);
}

TEST_F(BannerTest, UnknownConsentMakesNoBannerAndTheSwitchesOnlyMoveTheFlag) {
    MyConsent::myConsentStatus = MyConsent::UNKNOWN;
    auto* banner = Make<MyAdmobBanner>("banner");
    Settle();
    EXPECT_EQ(banner->bannerView, nullptr);
    // With no banner view to act on, hiding must still work and change only the flag.
    Make<ShowHideBanner>("switch")->show = false;
    Step();
    EXPECT_FALSE(banner->allowShowBanner);
    EXPECT_TRUE(LinesStartingWith("ad sdk: load").empty());
    EXPECT_TRUE(LinesStartingWith("requesting width").empty());
}

TEST_F(BannerTest, SceneSwitchesShowAndHideButNotInDevelopmentMode) {
    // The first round has the switches working, the second, in development mode, has them ignored.
    // After a hide the flag is thus expected to equal dev, and after a show !dev.
    for (bool dev : {false, true}) {
        Application::SetEditor(dev);
        auto* banner = Make<MyAdmobBanner>("banner");
        Settle();
        Make<ShowHideBanner>("hide")->show = false;
        Step();
        EXPECT_EQ(banner->allowShowBanner, dev) << dev;
        // A direct call works in both modes. It puts the flag back to true, so the next check can
        // tell a hide from a leftover false.
        banner->ShowBanner(true);
        GameObject* panel = GameObject::Create("panel");
        panel->AddComponent<HideBannerOnDisable>();
        Step();
        panel->SetActive(false);
        EXPECT_EQ(banner->allowShowBanner, dev) << dev;
        // Added while the panel is inactive, so that enabling happens at SetActive(true) below,
        // after the flag has been set to false.
        panel->AddComponent<ShowBannerOnEnable>();
        banner->ShowBanner(false);
        panel->SetActive(true);
        EXPECT_EQ(banner->allowShowBanner, !dev) << dev;
        // One controller lives at a time, so this one must be gone before the next round makes its
        // own, which would otherwise be removed as a duplicate.
        banner->GetRidOfBanner();
        DestroyImmediate(&banner->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace by

namespace by {
namespace {

TEST_F(BannerTest, TapOnTheBannerIsHeardAsOpenedLeftAndClosed) {
    Make<MyAdmobBanner>("banner");
    Settle();
    ASSERT_TRUE(Seen());
    GameObject::Find("Banner")->GetComponent<Button>()->onClick.Invoke();
    Settle();
    // The whole list is compared, so the order counts and a repeated event would fail. The first
    // entry comes from the load, the other three from the tap.
    EXPECT_EQ(LinesStartingWith("HandleAd"),
              (std::vector<std::string>{
                  "HandleAdLoaded event received", "HandleAdOpened event received",
                  "HandleAdLeavingApplication event received", "HandleAdClosed event received"}));
    EXPECT_TRUE(Seen());  // the banner stays
}

}  // namespace
}  // namespace by
