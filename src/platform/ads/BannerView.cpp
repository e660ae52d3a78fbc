/*
 * Turns banner calls into a visible flag on the shared unit plus a call to the current ad service,
 * and turns one event kind into its own callback. Other events go on to AdObject.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdService.h"
#include "platform/ads/MobileAds.h"

namespace by {

BannerView::BannerView(const std::string& unitId, AdSize size, AdPosition position)
    : AdObject(AdFormat::Banner, unitId) {
    unit_->size = size;
    unit_->position = position;
}

void BannerView::Show() {
    if (destroyed()) return;
    // Set before the call, since the desktop strip reads this flag each frame.
    unit_->visible = true;
    MobileAds::Service().Show(unit_);
}

void BannerView::Hide() {
    if (destroyed()) return;
    unit_->visible = false;
    MobileAds::Service().Hide(unit_);
}

void BannerView::Handle(const AdEvent& e) {
    if (e.kind == AdEventKind::LeavingApplication) {
        if (OnAdLeavingApplication) OnAdLeavingApplication();
        return;
    }
    AdObject::Handle(e);
}

}  // namespace by
