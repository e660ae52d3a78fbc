#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnit.h"

namespace by {

// What the three advert objects share: their unit at the service, loading, and the events
// every format has. Made, used and dropped on the main thread; its handlers run there, at the
// frame's dispatch point. Once the object goes (or Destroy ran), no handler of it runs again,
// whatever the network still sends.
class AdObject {
  public:
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    virtual ~AdObject();

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    // Logs the request with its extras and test devices, then asks the network.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return unit_->loaded(); }
    // Takes the object off the network; nothing of it is shown or heard from again.
    void Destroy();
    bool destroyed() const { return unit_->state == AdUnit::State::Destroyed; }
    const AdUnit& unit() const { return *unit_; }
    // What the network holds of it: a reference that does not keep it.
    std::weak_ptr<AdUnit> weakUnit() const { return unit_; }

  protected:
    AdObject(AdFormat format, const std::string& unitId);
    virtual void Handle(const AdEvent& event);
    std::shared_ptr<AdUnit> unit_;
};

}  // namespace by
