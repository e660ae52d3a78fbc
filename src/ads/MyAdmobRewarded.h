#pragma once
#include <deque>
#include <memory>
#include <string>

#include "ads/AdLoadingOverlay.h"
#include "platform/ads/RewardedAd.h"
#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Template.h"

namespace by {

// The run's rewarded adverts: one loaded ahead, a new one asked for whenever one closes. A
// shown advert grants at most one reward, whatever its network sends, and only while what it
// was shown for (the level's offer) is still there.
class MyAdmobRewarded : public Component {
  public:
    static inline MyAdmobRewarded* instance = nullptr;
    static inline const RunStateReset runStateReset{"MyAdmobRewarded", [] { instance = nullptr; }};

    std::unique_ptr<RewardedAd> rewardedAd;
    std::string adUnitId;
    Template canvasAdLoading;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void MakeRequest();
    bool isReady() const;
    // Shows the ready advert; its reward is kept only while `shownFor` lives (none: always).
    void Show(ObjectHandle shownFor = {});
    void CloseAdLoadingCanvas();
    GameObject* canvasInstance() const { return overlay_.canvasInstance(); }

  private:
    struct Shown {
        std::unique_ptr<RewardedAd> ad;
        ObjectHandle shownFor;
        bool rewarded = false;
    };
    void HandleReward(RewardedAd* ad, double amount, const std::string& type);
    Shown* Find(RewardedAd* ad);

    // Adverts shown and replaced by a newer one stay heard a while, so that a reward their
    // network sends after the close still counts (once).
    static constexpr size_t kKeepShown = 4;
    std::deque<Shown> shown_;
    ObjectHandle currentFor_;
    bool currentRewarded_ = false;
    AdLoadingOverlay overlay_;
};

}  // namespace by
