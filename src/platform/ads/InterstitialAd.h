#pragma once
#include "platform/ads/AdObject.h"

namespace by {

// A full-screen advert shown between two screens; the same object may be loaded again after
// it was shown.
class InterstitialAd : public AdObject {
  public:
    explicit InterstitialAd(const std::string& unitId);

    std::function<void()> OnAdLeavingApplication;
    std::function<void(const std::string& message)> OnAdFailedToShow;

    // Shows the loaded advert; the answer comes as events (Opening, then Closed).
    void Show();

  protected:
    void Handle(const AdEvent& event) override;
};

}  // namespace by
