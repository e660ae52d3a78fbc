#pragma once
#include <functional>

namespace by {

class AdService;

// The advertising SDK's entry: its start and the service the advert objects talk to (the
// engine's AdService subsystem, or one that has no network when the engine has none).
class MobileAds {
  public:
    struct InitializationStatus {
        bool ready = false;
    };
    static void Initialize(std::function<void(const InitializationStatus&)> done);
    static AdService& Service();
    // Device pixels per density-independent pixel, as the SDK reports it.
    static float pixelScale();
};

}  // namespace by
