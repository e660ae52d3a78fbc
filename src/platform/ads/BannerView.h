#pragma once
#include "platform/ads/AdObject.h"

namespace by {

// A banner in a strip of the screen. Loaded banners are seen only after Show.
class BannerView : public AdObject {
  public:
    BannerView(const std::string& unitId, AdSize size, AdPosition position);

    std::function<void()> OnAdLeavingApplication;

    void Show();
    void Hide();
    bool shown() const { return unit_->visible; }

  protected:
    void Handle(const AdEvent& event) override;
};

}  // namespace by
