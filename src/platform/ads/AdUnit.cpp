#include "platform/ads/AdUnit.h"

#include <atomic>

namespace by {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTERSTITIAL";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "?";
}

namespace {
unsigned long NextSerial() {
    static std::atomic<unsigned long> last{0};
    return ++last;
}
}  // namespace

AdUnit::AdUnit(AdFormat f, std::string id)
    : format(f), unitId(std::move(id)), serial(NextSerial()) {}

void AdUnit::Deliver(const AdEvent& event) {
    if (state == State::Destroyed) return;
    switch (event.kind) {
        case AdEventKind::Loaded:
            // A banner keeps showing through a refresh; a full-screen advert on screen stays
            // on screen even when a second load it was given finishes meanwhile.
            if (state != State::Showing) state = State::Loaded;
            break;
        case AdEventKind::FailedToLoad:
            if (state == State::Loading) state = State::Idle;
            break;
        case AdEventKind::Opening:
            if (format != AdFormat::Banner) state = State::Showing;
            break;
        case AdEventKind::Closed:
        case AdEventKind::FailedToShow:
            if (format != AdFormat::Banner && state == State::Showing) state = State::Idle;
            break;
        default:
            break;
    }
    // The listener may destroy the wrapper and with it this unit's last owner; keep it alive
    // until the call returns.
    auto call = listener;
    if (call) call(event);
}

}  // namespace by
