/*
 * Drives the desktop advert service through interstitial, rewarded and banner objects and checks
 * what each one reports or shows. Listen turns an advert's callbacks into short texts in a Heard,
 * so one list comparison covers both content and order. Answers come later than the calls that ask
 * for them, so the tests run Settle or Step before they look. Full-screen adverts are worked
 * through ads->screen(), by invoking its buttons as a click would, while WatchFor lets their time
 * pass.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/TestAdScreens.h"
#include "platform/app/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/ui/Button.h"
#include "tests/support/AdsFixture.h"

namespace by {
namespace {

class DesktopAdServiceTest : public test::AdsFixture {
  protected:
    // Records what an advert hears, and on which thread.
    struct Heard {
        std::vector<std::string> events;
        bool offMain = false;
    };
    template <class Ad>
    void Listen(Ad& ad, Heard& h) {
        // Each callback holds its own copy of note, but all the copies write to the one Heard
        // passed in.
        auto note = [&h](std::string what) {
            if (!MainThread::IsMainThread()) h.offMain = true;
            h.events.push_back(std::move(what));
        };
        ad.OnAdLoaded = [note] { note("loaded"); };
        ad.OnAdFailedToLoad = [note](const std::string& m) { note("failed: " + m); };
        ad.OnAdOpening = [note] { note("opening"); };
        ad.OnAdClosed = [note] { note("closed"); };
        // For other advert types this branch is discarded at compile time, so they need not have
        // these two callbacks. The cast keeps decimals out of the text, as in "reward continue 1".
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            ad.OnAdFailedToShow = [note](const std::string& m) { note("show failed: " + m); };
            ad.OnUserEarnedReward = [note](const AdReward& r) {
                note("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
            };
        }
    }
    // Runs frames of real-looking time until the advert on screen may be closed.
    void WatchFor(float seconds) {
        // Lets the service finish its work before each frame of 0.1 s. Time is rounded up to whole
        // frames: 0.25 s runs three, at t = 0, 0.1 and 0.2.
        for (float t = 0; t < seconds; t += 0.1f) {
            ads->WaitIdle();
            Step(1, 0.1f);
        }
    }
};

TEST_F(DesktopAdServiceTest, LoadsAnswerLaterOnTheMainThreadAsTheFillSays) {
    struct Case {
        AdFill fill;
        std::string heard;
    };
    const Case cases[] = {
        {AdFill{}, "loaded"},
        {AdFill{AdFill::Mode::Never}, "failed: No fill."},
        {AdFill{AdFill::Mode::Fail, "Timeout"}, "failed: Timeout"},
    };
    for (const Case& c : cases) {
        ads->SetFill(c.fill);
        InterstitialAd ad("unit");
        Heard h;
        Listen(ad, h);
        ad.LoadAd(AdRequest::Builder().AddExtra("npa", "1").Build());
        // Fails if LoadAd answers before it returns; the answer is due during Settle.
        EXPECT_TRUE(h.events.empty()) << "an event inside the call";
        Settle();
        EXPECT_EQ(h.events, std::vector<std::string>{c.heard});
        EXPECT_FALSE(h.offMain);
        EXPECT_EQ(ad.IsLoaded(), c.heard == "loaded");
    }
    // Every request is in the log with its extras.
    EXPECT_EQ(LinesStartingWith("ad sdk: load INTERSTITIAL").size(), 3u);
    EXPECT_NE(LinesStartingWith("ad sdk: load").back().find("extras {npa=1}"), std::string::npos);
}

TEST_F(DesktopAdServiceTest, InterstitialClosesOnlyAfterItsCountdown) {
    InterstitialAd ad("unit");
    Heard h;
    Listen(ad, h);
    ad.LoadAd({});
    Settle();
    ad.Show();
    Settle();
    TestFullScreenAd* screen = ads->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(h.events, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_FALSE(screen->closeButton->gameObject().activeSelf());
    screen->Close();  // too early: nothing happens
    Settle();
    // Still just "loaded" and "opening": the early Close gave no event.
    EXPECT_EQ(h.events.size(), 2u);
    WatchFor(TestFullScreenAd::kInterstitialCountdown);
    ASSERT_TRUE(screen->closeButton->gameObject().activeSelf());
    screen->closeButton->onClick.Invoke();
    Settle();
    EXPECT_EQ(h.events.back(), "closed");
    EXPECT_EQ(ads->screen(), nullptr);
    EXPECT_FALSE(ad.IsLoaded());  // shown once; loaded again only on a new request
}

TEST_F(DesktopAdServiceTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
    // Each round has a new advert and a new list, so nothing carries over from the skipped video
    // to the watched one. The reward must come before "closed", and a skipped video must end
    // without any.
    for (bool watch : {false, true}) {
        RewardedAd ad("unit");
        Heard h;
        Listen(ad, h);
        ad.LoadAd({});
        Settle();
        ad.Show();
        Settle();
        TestFullScreenAd* screen = ads->screen();
        ASSERT_NE(screen, nullptr);
        if (watch) {
            // The extra 0.2 s goes past the end of the video, since rounding in the summed 0.1 s
            // steps could otherwise stop just short of it.
            WatchFor(TestFullScreenAd::kRewardedLength + 0.2f);
            EXPECT_FALSE(screen->skipButton->gameObject().activeSelf());
            screen->closeButton->onClick.Invoke();
        } else {
            Step(1, 1.0f);
            screen->skipButton->onClick.Invoke();
        }
        Settle();
        std::vector<std::string> expected = {"loaded", "opening"};
        if (watch) expected.push_back("reward continue 1");
        expected.push_back("closed");
        EXPECT_EQ(h.events, expected) << (watch ? "watched" : "skipped");
    }
}

TEST_F(DesktopAdServiceTest, ShowingWhatIsNotLoadedFails) {
    ads->SetFill(AdFill{AdFill::Mode::Never});
    RewardedAd ad("unit");
    Heard h;
    Listen(ad, h);
    // This Show has no request behind it, and the last one follows a refused request; both must
    // fail with the same message. The first failure is also heard ahead of the answer to the load
    // requested after it.
    ad.Show();
    ad.LoadAd({});
    Settle();
    ad.Show();
    Settle();
    EXPECT_EQ(h.events,
              (std::vector<std::string>{"show failed: The ad is not ready.", "failed: No fill.",
                                        "show failed: The ad is not ready."}));
    EXPECT_EQ(ads->screen(), nullptr);
}

TEST_F(DesktopAdServiceTest, BannerStripIsSeenWhileLoadedAndShownAndGoesWithTheBanner) {
    // Looks the object up anew on each call, so no pointer outlives the banner and a missing strip
    // counts as not seen.
    auto strip = [] {
        GameObject* s = GameObject::Find("Banner");
        return s && s->activeInHierarchy();
    };
    auto banner =
        std::make_unique<BannerView>("unit", AdSize::AnchoredAdaptive(320), AdPosition::Bottom);
    banner->Show();  // not loaded yet: nothing to see
    Settle();
    EXPECT_FALSE(strip());
    banner->LoadAd({});
    Settle();
    banner->Show();
    Step();
    EXPECT_TRUE(strip());
    banner->Hide();
    Step();
    EXPECT_FALSE(strip());
    // There is no new LoadAd here: a hidden banner stays loaded, so Show alone brings it back.
    banner->Show();
    Step();
    EXPECT_TRUE(strip());
    banner.reset();
    Step(2);
    EXPECT_EQ(GameObject::Find("Test banner"), nullptr);
}

TEST_F(DesktopAdServiceTest, AdvertOnScreenGoesWhenItsObjectIsDestroyed) {
    auto ad = std::make_unique<InterstitialAd>("unit");
    ad->LoadAd({});
    Settle();
    ad->Show();
    Settle();
    ASSERT_NE(ads->screen(), nullptr);
    // Destroys the advert while its screen is up; the screen must go without a click on any of its
    // buttons.
    ad.reset();
    Settle();
    EXPECT_EQ(ads->screen(), nullptr);
}

}  // namespace
}  // namespace by
