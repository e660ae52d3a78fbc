/*
 * Picks the ad service on each call, so a service added to the engine later is found.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/NullAdService.h"
#include "platform/core/Engine.h"

namespace by {

AdService& MobileAds::Service() {
    if (Engine::Exists()) {
        if (auto* s = Engine::Instance().GetSubsystem<AdService>()) return *s;
    }
    // Lives until the program exits, so the returned reference outlasts the call.
    static NullAdService none;
    return none;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    Service().Initialize([done](bool ready) {
        if (done) done(InitializationStatus{ready});
    });
}

float MobileAds::pixelScale() {
    return Service().pixelScale();
}

}  // namespace by
