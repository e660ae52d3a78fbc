/*
 * Links an advert wrapper to its shared unit and the advertising service. Loads go out through
 * MobileAds, and events come back through the unit's listener into Handle, which calls the
 * matching handler.
 */
#include "platform/ads/AdObject.h"

#include "platform/ads/AdService.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/Debug.h"

namespace by {

AdObject::AdObject(AdFormat format, const std::string& unitId)
    : unit_(std::make_shared<AdUnit>(format, unitId)) {
    // The lambda holds a bare this, so Destroy must clear it before the object goes.
    unit_->listener = [this](const AdEvent& e) { Handle(e); };
}

AdObject::~AdObject() {
    Destroy();
}

void AdObject::LoadAd(const AdRequest& request) {
    if (destroyed()) return;
    Debug::Log(std::string("ad sdk: load ") + AdFormatName(unit_->format) + " #" +
               std::to_string(unit_->serial) + " unit " + unit_->unitId + " " + request.Describe());
    MobileAds::Service().Load(unit_, request);
}

void AdObject::Destroy() {
    if (destroyed()) return;
    // The listener goes first, so nothing the service does in Destroy can reach the handlers. The
    // state is set last, and makes a second call return at once.
    unit_->listener = nullptr;
    MobileAds::Service().Destroy(unit_);
    unit_->state = AdUnit::State::Destroyed;
}

void AdObject::Handle(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            if (OnAdLoaded) OnAdLoaded();
            break;
        case AdEventKind::FailedToLoad:
            if (OnAdFailedToLoad) OnAdFailedToLoad(e.message);
            break;
        case AdEventKind::Opening:
            if (OnAdOpening) OnAdOpening();
            break;
        case AdEventKind::Closed:
            if (OnAdClosed) OnAdClosed();
            break;
        // The remaining kinds have no handler here; a derived class can take them by overriding
        // Handle.
        default:
            break;
    }
}

}  // namespace by
