/*
 * Passes show requests for a rewarded advert to the ad service and hands failures to show and
 * earned rewards to their callbacks; other events go to AdObject.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdService.h"
#include "platform/ads/MobileAds.h"

namespace by {

RewardedAd::RewardedAd(const std::string& unitId) : AdObject(AdFormat::Rewarded, unitId) {}

void RewardedAd::Show() {
    if (!destroyed()) MobileAds::Service().Show(unit_);
}

void RewardedAd::Handle(const AdEvent& e) {
    if (e.kind == AdEventKind::FailedToShow) {
        if (OnAdFailedToShow) OnAdFailedToShow(e.message);
        return;
    }
    if (e.kind == AdEventKind::EarnedReward) {
        // The reward arrives as its own event, separate from Closed.
        if (OnUserEarnedReward) OnUserEarnedReward(e.reward);
        return;
    }
    AdObject::Handle(e);
}

}  // namespace by
