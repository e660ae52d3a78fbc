/*
 * Keeps one current rewarded advert and replaces it with a fresh one when it closes, so the next
 * offer can load ahead of time. The replaced advert moves into shown_, along with the object it
 * was shown for and whether its reward has been handled, because its reward event may arrive after
 * its close. HandleReward looks the advert up in either place and grants through MyReward at most
 * once for each.
 */
#include "ads/MyAdmobRewarded.h"

#include <sstream>

#include "ads/AdRequestRules.h"
#include "ads/MyAdmobInitialize.h"
#include "ads/MyConsent.h"
#include "ads/MyReward.h"
#include "ads/SingleInstance.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"

namespace by {

namespace {
// A 64-bit float in its default decimal text: 1 for 1.0, 2.5 for 2.5.
std::string AmountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}
}  // namespace

void MyAdmobRewarded::Start() {
    if (ClaimInstance(this, instance)) {
        adUnitId = MyAdmobInitialize::myAdmobIds ? MyAdmobInitialize::myAdmobIds->rewarded_id : "";
        MakeRequest();
    }
}

void MyAdmobRewarded::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MyAdmobRewarded::OnApplicationQuit() {
    rewardedAd.reset();
    shown_.clear();
}

// Compares addresses; null means the advert is no longer kept, and HandleReward then ignores its
// event.
MyAdmobRewarded::Shown* MyAdmobRewarded::Find(RewardedAd* ad) {
    for (Shown& s : shown_)
        if (s.ad.get() == ad) return &s;
    return nullptr;
}

void MyAdmobRewarded::MakeRequest() {
    if (Application::isEditor()) {
        Debug::Log("REWARDEDAD would be request");
        return;
    }
    // The previous advert is forgotten as the current one; once shown it is still heard.
    if (rewardedAd) {
        // The advert is moved rather than destroyed: OnAdClosed calls this method from the
        // advert's own handler, and freeing it there would free the lambda still running.
        shown_.push_back({std::move(rewardedAd), currentFor_, currentRewarded_});
        while (shown_.size() > kKeepShown) shown_.pop_front();
    }
    // The next advert starts with no reward handled and tied to no object until Show.
    currentFor_ = ObjectHandle();
    currentRewarded_ = false;
    if (MyConsent::myConsentStatus == MyConsent::UNKNOWN) return;
    rewardedAd = std::make_unique<RewardedAd>(adUnitId);
    // The raw pointer serves as the advert's identity in the handlers, as it stays the same when
    // ownership moves to shown_.
    RewardedAd* ad = rewardedAd.get();
    ad->OnAdLoaded = [this] {
        Debug::Log("HandleRewardedAdLoaded event received");
        CloseAdLoadingCanvas();
    };
    ad->OnAdFailedToLoad = [this](const std::string& message) {
        Debug::Log("HandleRewardedAdFailedToLoad event received with message: " + message);
        CloseAdLoadingCanvas();
    };
    ad->OnAdOpening = [this] {
        Debug::Log("HandleRewardedAdOpening event received");
        CloseAdLoadingCanvas();
    };
    ad->OnAdFailedToShow = [this](const std::string& message) {
        Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
        CloseAdLoadingCanvas();
    };
    ad->OnUserEarnedReward = [this, ad](const AdReward& reward) {
        HandleReward(ad, reward.amount, reward.type);
    };
    ad->OnAdClosed = [this, ad] {
        Debug::Log("HandleRewardedAdClosed event received");
        CloseAdLoadingCanvas();
        // A second close of the same advert asks for nothing more.
        if (ad == rewardedAd.get()) MakeRequest();
    };
    std::optional<AdRequest> request = BuildAdRequest(AdFormat::Rewarded);
    if (request) ad->LoadAd(*request);
}

void MyAdmobRewarded::HandleReward(RewardedAd* ad, double amount, const std::string& type) {
    Debug::Log("HandleRewardedAdRewarded event received for " + AmountText(amount) + " " + type);
    // Points at the flag to update in place, whether the current advert's or the one kept in
    // shown_.
    bool* rewarded = &currentRewarded_;
    ObjectHandle shownFor = currentFor_;
    if (ad != rewardedAd.get()) {
        Shown* s = Find(ad);
        if (!s) return;
        rewarded = &s->rewarded;
        shownFor = s->shownFor;
    }
    if (*rewarded) {
        Debug::Log("reward dropped: this advert has granted its reward");
        return;
    }
    *rewarded = true;
    // An unbound handle sets no condition; a bound one whose object has gone loses the reward, and
    // the flag set above keeps it lost.
    if (shownFor.bound() && !shownFor.alive()) {
        Debug::Log("reward dropped: the level it was for has gone");
        return;
    }
    MyReward::myReward = true;
    MyReward::amount = amount;
}

bool MyAdmobRewarded::isReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void MyAdmobRewarded::Show(ObjectHandle shownFor) {
    if (!isReady()) return;
    // Set before the advert is shown, as its reward event reads it.
    currentFor_ = shownFor;
    overlay_.Open(canvasAdLoading);
    rewardedAd->Show();
}

void MyAdmobRewarded::CloseAdLoadingCanvas() {
    overlay_.Close();
}

}  // namespace by
