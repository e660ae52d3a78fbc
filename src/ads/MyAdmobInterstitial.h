#pragma once
#include <memory>
#include <string>

#include "ads/AdLoadingOverlay.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

// The run's interstitial: one SDK object, made at the first start if consent allows adverts
// then, loaded on the scenes' request and shown between two scenes.
class MyAdmobInterstitial : public Component {
  public:
    static inline MyAdmobInterstitial* instance = nullptr;
    static inline const RunStateReset runStateReset{"MyAdmobInterstitial",
                                                    [] { instance = nullptr; }};

    std::unique_ptr<InterstitialAd> interstitial;
    std::string adUnitId;
    Template canvasAdLoading;
    std::string sceneToLoad;
    bool request_on_close = false;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void FirstStart();
    void MakeRequest();
    void Show();
    void ShowWithAdLoading();
    void Show(const std::string& sceneToLoadAfter);
    void CloseAdLoadingCanvas();
    void GetRidOfInterstitial();
    GameObject* canvasInstance() const { return overlay_.canvasInstance(); }

  private:
    bool HoldsLoadedAdvert() const { return interstitial && interstitial->IsLoaded(); }
    void HandleClosed();
    void LoadAfterFailedShow(const std::string& message);
    AdLoadingOverlay overlay_;
};

// Asks for an interstitial ahead of the scene change that shows it.
class LoadInterstitial : public Component {
  public:
    bool load_on_start = true;
    bool load_on_enable = false;
    void Start() override;
    void OnEnable() override;
    void Load();
};

}  // namespace by
