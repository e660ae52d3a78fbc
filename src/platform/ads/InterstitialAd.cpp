/*
 * Passes show requests for a full-screen advert to the ad service and sorts the events that come
 * back: two kinds have callbacks here, the rest go to AdObject.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdService.h"
#include "platform/ads/MobileAds.h"

namespace by {

InterstitialAd::InterstitialAd(const std::string& unitId)
    : AdObject(AdFormat::Interstitial, unitId) {}

void InterstitialAd::Show() {
    // Once destroyed, this does nothing and no failure is reported.
    if (!destroyed()) MobileAds::Service().Show(unit_);
}

void InterstitialAd::Handle(const AdEvent& e) {
    if (e.kind == AdEventKind::LeavingApplication) {
        if (OnAdLeavingApplication) OnAdLeavingApplication();
        return;
    }
    if (e.kind == AdEventKind::FailedToShow) {
        if (OnAdFailedToShow) OnAdFailedToShow(e.message);
        return;
    }
    AdObject::Handle(e);
}

}  // namespace by
