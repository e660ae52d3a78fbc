/*
 * Checks that a watched advert gives one reward, that the offer follows the advert and the pending
 * reward, and that using the reward continues the level once. MyAdmobRewarded asks for an advert
 * as it starts; when that advert has been shown, the service's EarnedReward event sets the static
 * MyReward. The offer reads that state to switch its two buttons, and its UseReward clears it and
 * sends "OnReward" to the object tagged "Exec". Events sent by hand through ads->Send cover orders
 * and repeats that the test screens do not produce by themselves.
 */
#include <gtest/gtest.h>

#include "ads/GetRewardButton.h"
#include "ads/MyAdmobRewarded.h"
#include "ads/MyConsent.h"
#include "ads/MyReward.h"
#include "platform/ads/TestAdScreens.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/ads/AdvertsFixture.h"

namespace by {
namespace {

// The level's executive as the arcade has it: the object tagged "Exec" taking "OnReward".
struct Exec {
    static inline int continues = 0;
    static GameObject* Make() {
        GameObject* go = GameObject::Create("Exec");
        go->SetTag("Exec");
        // An empty component whose one job is to hold the message handler. The counter is static,
        // so the handler needs no capture and SetUp can reset it.
        struct Receiver : Component {};
        go->AddComponent<Receiver>()->RegisterMessage("OnReward", [] { ++continues; });
        return go;
    }
};

class RewardedTest : public test::AdvertsFixture {
  protected:
    void SetUp() override {
        AdvertsFixture::SetUp();
        MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
        Exec::continues = 0;
    }
    // No request is made here: the controller asks for its first advert itself, and Settle waits
    // until that has loaded. Consent and development mode must therefore be set beforehand.
    MyAdmobRewarded* Controller() {
        auto* c = Make<MyAdmobRewarded>("rewarded");
        Settle();
        return c;
    }
    // The offer as a game-over screen has it; the bar optional.
    GetRewardButton* Offer(bool withBar = true) {
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
        Transform* t = &canvas->transform();
        Button* video = UiBuilder::MakeButton(t, "video", Place::Fill(), "Watch");
        Button* use = UiBuilder::MakeButton(t, "use", Place::Fill(), "Use");
        auto* offer = canvas->AddComponent<GetRewardButton>();
        offer->btnVideo = &video->gameObject();
        offer->btnUseReward = &use->gameObject();
        offer->textEnabled = "Watch a video";
        offer->textDisabled = "No video";
        if (withBar) {
            auto* frame = UiBuilder::MakeElement(t, "frame", Place::Fill());
            offer->rectTransformBar =
                UiBuilder::MakeElement(&frame->transform(), "bar", Place::Fill());
        }
        Step();
        return offer;
    }
    void WatchToTheEnd() {
        TestFullScreenAd* s = ads->screen();
        ASSERT_NE(s, nullptr);
        s->elapsed = TestFullScreenAd::kRewardedLength;
        // The screen notices in this frame that the video has reached its end, and Settle delivers
        // the reward before Close is called. That gives the order reward, then close; the reverse
        // order is sent by hand in another test.
        Step();
        Settle();
        s->Close();
        Settle();
    }
};

TEST_F(RewardedTest, WatchedAdvertGrantsTheRewardAndTheNextIsAskedFor) {
    auto* c = Controller();
    ASSERT_TRUE(c->isReady());
    c->Show();
    Settle();
    WatchToTheEnd();
    EXPECT_TRUE(MyReward::myReward);
    EXPECT_EQ(MyReward::amount, 1.0);
    EXPECT_TRUE(Debug::Contains("HandleRewardedAdRewarded event received for 1 continue"));
    EXPECT_TRUE(Debug::Contains("HandleRewardedAdClosed event received"));
    // One load from the start and one asked for by the close, so a new advert is ready again.
    EXPECT_EQ(LinesStartingWith("ad sdk: load REWARDED").size(), 2u);
    EXPECT_TRUE(c->isReady());
    // The first use hands over the amount and clears it; the second finds nothing and returns 0.
    EXPECT_EQ(MyReward::UseReward(), 1.0);
    EXPECT_EQ(MyReward::UseReward(), 0.0);
}

TEST_F(RewardedTest, SkippedAdvertGrantsNothing) {
    auto* c = Controller();
    c->Show();
    Settle();
    ads->screen()->Skip();
    Settle();
    EXPECT_FALSE(MyReward::myReward);
    // A skipped advert is spent too: the next one is asked for although no reward was earned.
    EXPECT_EQ(LinesStartingWith("ad sdk: load REWARDED").size(), 2u);
}

TEST_F(RewardedTest, OneRewardPerAdvertWhateverTheNetworkSends) {
    auto* c = Controller();
    // Taken before Show because the controller asks for another advert after the close, and the
    // later events must still be addressed to this one.
    auto unit = c->rewardedAd->weakUnit();
    c->Show();
    Settle();
    // A network that repeats itself and closes before it rewards.
    AdEvent reward{AdEventKind::EarnedReward, "", {"continue", 2.0}};
    ads->Send(unit, {AdEventKind::Closed, "", {}});
    ads->Send(unit, reward);
    ads->Send(unit, reward);
    ads->Send(unit, {AdEventKind::Closed, "", {}});
    ads->Send(unit, reward);
    Settle();
    EXPECT_TRUE(MyReward::myReward);  // the reward after the close still counts, once
    // Clearing the flag shows that the limit belongs to the advert and not to the pending reward:
    // the next event is dropped although nothing is pending.
    MyReward::myReward = false;
    ads->Send(unit, reward);
    Settle();
    EXPECT_FALSE(MyReward::myReward);
    // Five rewards were expected at most once: of the four sent, the first is granted and the
    // second, third and fourth are dropped.
    EXPECT_EQ(Debug::Count("reward dropped: this advert has granted its reward"), 3);
    // One new advert asked for, not one per close.
    EXPECT_EQ(LinesStartingWith("ad sdk: load REWARDED").size(), 2u);
}

TEST_F(RewardedTest, RewardAfterTheLevelWasLeftIsDropped) {
    auto* c = Controller();
    GetRewardButton* offer = Offer();
    auto unit = c->rewardedAd->weakUnit();
    offer->UserChoseToSeeVideo();
    Settle();
    engine->LoadSceneNow("b");  // the level goes while the video plays
    // The offer went with its scene, but the controller is still there to receive the event. It
    // has to drop the reward, or the next level would start with one that was earned for the last.
    ads->Send(unit, {AdEventKind::EarnedReward, "", {"continue", 1.0}});
    Settle();
    EXPECT_FALSE(MyReward::myReward);
    EXPECT_TRUE(Debug::Contains("reward dropped: the level it was for has gone"));
}

TEST_F(RewardedTest, UnknownConsentMeansNoAdvertAndADisabledOffer) {
    MyConsent::myConsentStatus = MyConsent::UNKNOWN;
    auto* c = Controller();
    // No advert object is made without consent, and isReady must cope with that, since the offer
    // depends on it.
    EXPECT_EQ(c->rewardedAd, nullptr);
    EXPECT_FALSE(c->isReady());
    GetRewardButton* offer = Offer();
    Step();
    EXPECT_FALSE(offer->button->interactable);
    EXPECT_EQ(offer->tx->text, "No video");
    EXPECT_EQ(offer->tx->color, offer->colDisabled);
    EXPECT_TRUE(LinesStartingWith("ad sdk: load").empty());
}

TEST_F(RewardedTest, OfferFollowsReadinessAndThePendingReward) {
    Controller();
    GetRewardButton* offer = Offer(false);
    Step();
    EXPECT_TRUE(offer->button->interactable);
    EXPECT_EQ(offer->tx->text, "Watch a video");
    EXPECT_FALSE(offer->btnUseReward->activeSelf());
    // With the video ready and a reward pending, the pending reward decides: the video button is
    // switched off and the use button appears.
    MyReward::myReward = true;  // a pending reward disables a ready video
    Step();
    EXPECT_FALSE(offer->button->interactable);
    EXPECT_TRUE(offer->btnUseReward->activeSelf());
    // Without a bar, the offer never times out.
    Step(600);
    EXPECT_TRUE(offer->btnVideo->activeSelf());
}

TEST_F(RewardedTest, CountdownEmptiesTheBarAndTakesTheOfferAway) {
    Controller();
    GetRewardButton* offer = Offer();
    Step(90);  // 1.5 of 3 s
    // The right anchor is the share of time left: 1.5 of 3 s gives 0.5, and the tolerance covers
    // the extra frame run in Offer().
    EXPECT_NEAR(offer->rectTransformBar->anchorMax().x, 0.5f, 0.02f);
    EXPECT_TRUE(offer->btnVideo->activeSelf());
    // 185 frames in all, about 3.08 s, which is just past the end of the countdown.
    Step(95);
    EXPECT_FALSE(offer->btnVideo->activeSelf());
    EXPECT_FALSE(offer->rectTransformBar->transform().parent()->gameObject().activeSelf());
}

TEST_F(RewardedTest, UsingTheRewardContinuesTheLevelOnce) {
    Controller();
    GetRewardButton* offer = Offer();
    MyReward::myReward = true;
    offer->UseReward();
    EXPECT_FALSE(MyReward::myReward);
    EXPECT_EQ(Exec::continues, 0);  // no executive in this scene: only the flag
    Exec::Make();
    // Set again because the first use cleared the flag even though nobody received the message.
    MyReward::myReward = true;
    offer->UseReward();
    EXPECT_EQ(Exec::continues, 1);
}

TEST_F(RewardedTest, DevelopmentModeGrantsATestRewardWithoutAnAdvert) {
    Application::SetEditor(true);
    auto* c = Controller();
    EXPECT_TRUE(Debug::Contains("REWARDEDAD would be request"));
    EXPECT_EQ(c->rewardedAd, nullptr);
    GetRewardButton* offer = Offer();
    EXPECT_TRUE(offer->button->interactable);
    // The reward is there when the call returns, with no Settle: in development mode no service
    // event is involved.
    offer->UserChoseToSeeVideo();
    EXPECT_TRUE(MyReward::myReward);
    EXPECT_EQ(MyReward::amount, 1.0);
    EXPECT_TRUE(LinesStartingWith("ad sdk: load").empty());
}

}  // namespace
}  // namespace by
