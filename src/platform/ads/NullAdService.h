#pragma once
#include "platform/ads/AdService.h"

namespace by {

// No advertising network: every load fails with "no advertising service", shows fail, the
// start reports not ready. What runs without the desktop service (tests that do not add it).
class NullAdService : public AdService {
  public:
    void Initialize(std::function<void(bool ready)> done) override;
    void Load(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void Show(const std::shared_ptr<AdUnit>& unit) override;
    void Hide(const std::shared_ptr<AdUnit>&) override {}
    void Destroy(const std::shared_ptr<AdUnit>& unit) override;
};

}  // namespace by
