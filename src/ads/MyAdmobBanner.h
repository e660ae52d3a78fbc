#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// The run's one banner: anchored to the bottom edge, as wide as the safe area, requested once
// (under the consent of the moment) and shown or hidden as the scenes want.
class MyAdmobBanner : public Component {
  public:
    static inline MyAdmobBanner* instance = nullptr;
    static inline const RunStateReset runStateReset{"MyAdmobBanner", [] { instance = nullptr; }};

    std::unique_ptr<BannerView> bannerView;
    std::string adUnitId;
    bool loaded = false;
    bool allowShowBanner = true;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void FirstStart();
    void RequestBanner();
    void AddTestDevices(AdRequest& req);
    void ShowBanner(bool shouldShow);
    void GetRidOfBanner();
    // The width in density-independent pixels a banner is asked for at this screen.
    static int RequestWidth();
};

// Sets whether this scene wants the banner seen, when the scene starts.
class ShowHideBanner : public Component {
  public:
    bool show = false;
    void Start() override;
};

// Shows the banner whenever its object is enabled: the counterpart of HideBannerOnDisable, so
// a panel that carries both has the banner exactly while it is up.
class ShowBannerOnEnable : public Component {
  public:
    void OnEnable() override;
};

// Hides the banner whenever its object is disabled.
class HideBannerOnDisable : public Component {
  public:
    void OnDisable() override;
};

}  // namespace by
