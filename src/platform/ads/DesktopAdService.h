#pragma once
#include <memory>
#include <mutex>
#include <random>

#include "platform/ads/AdFill.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdWorker.h"

namespace by {

// The desktop's advertising network: it behaves as a phone's does. Loads finish after a
// network's delay on a worker thread and fill or fail as the fill mode says; every event comes
// from that thread and reaches the game through MainThread at the frame's dispatch point. The
// adverts are our own test adverts, drawn over the game (TestAdScreens).
class DesktopAdService : public AdService {
  public:
    explicit DesktopAdService(AdFill fill = {});
    ~DesktopAdService() override;

    void Initialize(std::function<void(bool ready)> done) override;
    void Load(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void Show(const std::shared_ptr<AdUnit>& unit) override;
    void Hide(const std::shared_ptr<AdUnit>& unit) override;
    void Destroy(const std::shared_ptr<AdUnit>& unit) override;

    // Hands an event to a unit from the worker after a delay in real seconds, as the network
    // sends its events. Public so that tests can send what a network might, in any order.
    void Send(const std::weak_ptr<AdUnit>& unit, AdEvent event, double delay = 0.0);

    // A load takes between min and max real seconds (a network's half second to a second and
    // a half; tests make it 0).
    void SetLoadDelay(double minSeconds, double maxSeconds);
    // Blocks until the worker has sent everything scheduled so far.
    void WaitIdle() { worker_.WaitIdle(); }
    const AdFill& fill() const { return fill_; }
    // A new fill mode from the next load on (its seed starts the sequence again).
    void SetFill(const AdFill& fill);
    // The full-screen advert on screen now, or null.
    class TestFullScreenAd* screen() const;

  private:
    double NextDelay();

    AdFill fill_;
    std::mt19937 fillRng_;
    std::mt19937 delayRng_;
    double minDelay_ = 0.5, maxDelay_ = 1.5;
    std::weak_ptr<AdUnit> showing_;
    class TestFullScreenAd* screen_ = nullptr;
    std::unique_ptr<class ObjectHandle> screenHandle_;
    AdWorker worker_;  // last: stopped first, while the rest is still there
};

}  // namespace by
