#pragma once
#include "platform/ads/AdObject.h"

namespace by {

// A video the user chooses to watch for a reward; one object per advert.
class RewardedAd : public AdObject {
  public:
    explicit RewardedAd(const std::string& unitId);

    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void(const AdReward& reward)> OnUserEarnedReward;

    void Show();

  protected:
    void Handle(const AdEvent& event) override;
};

}  // namespace by
