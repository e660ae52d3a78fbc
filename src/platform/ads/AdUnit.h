#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdSize.h"

namespace by {

enum class AdFormat { Banner, Interstitial, Rewarded };
// "BANNER", "INTERSTITIAL", "REWARDED".
const char* AdFormatName(AdFormat format);

struct AdReward {
    std::string type;
    double amount = 0.0;
};

enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opening,
    Closed,
    LeavingApplication,
    FailedToShow,
    EarnedReward
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::string message;  // failures
    AdReward reward;      // EarnedReward
};

// The state of one advert object that its wrapper (BannerView, InterstitialAd, RewardedAd)
// and the advertising service share. Touched on the main thread only; the service's worker
// holds weak references and hands events back through MainThread, so an event for an object
// that has gone meanwhile finds nothing and is dropped.
class AdUnit {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    AdUnit(AdFormat format, std::string unitId);

    const AdFormat format;
    const std::string unitId;
    const unsigned long serial;  // in order of making, for the log
    State state = State::Idle;
    // Banners: their size and place on the screen, and whether they are to be seen.
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool visible = false;

    // The wrapper's handler; cleared when the wrapper goes.
    std::function<void(const AdEvent&)> listener;

    // Updates the state from the event, then tells the listener. A destroyed unit drops it.
    void Deliver(const AdEvent& event);
    bool loaded() const { return state == State::Loaded; }
};

}  // namespace by
