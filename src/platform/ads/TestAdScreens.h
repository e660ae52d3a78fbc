#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdUnit.h"
#include "platform/core/Component.h"

namespace by {

class Button;
class GameObject;
class Image;
class Text;

// The desktop network's adverts, drawn by us over the game and clearly marked as test
// adverts. Each lives on a canvas of its own that survives scene changes, and follows its
// unit: once the unit is gone or destroyed, the advert goes too.

// A banner: a strip along the bottom (or top) edge, the banner's size, seen while its unit is
// loaded, not destroyed and asked to be visible.
class TestBannerStrip : public Component {
  public:
    static GameObject* Make(const std::shared_ptr<AdUnit>& unit, float pixelScale);
    std::weak_ptr<AdUnit> unit;
    GameObject* strip = nullptr;
    // A tap on the banner: what the network reports of a banner that opens its advertiser.
    std::function<void()> clicked;
    void LateUpdate() override;
};

// An interstitial (a close button after a countdown) or a rewarded video (a progress bar; skip
// without the reward, or watch to the end for it). earned runs once, when the video has run to
// its end; finish runs once, when the user closes or skips it; the screen then goes.
class TestFullScreenAd : public Component {
  public:
    static constexpr float kInterstitialCountdown = 5.0f;
    static constexpr float kRewardedLength = 8.0f;

    static TestFullScreenAd* Make(const std::shared_ptr<AdUnit>& unit);

    std::weak_ptr<AdUnit> unit;
    std::function<void()> earned;
    std::function<void()> finish;
    std::function<void()> clicked;  // "Learn more": leaving the application
    float elapsed = 0.0f;
    bool completed = false;  // the rewarded video ran to its end

    // What the buttons do; tests press them through the buttons or call these.
    void Close();
    void Skip();
    void LearnMore();
    bool closable() const;

    Button* closeButton = nullptr;
    Button* skipButton = nullptr;
    Text* status = nullptr;
    Image* progress = nullptr;

    void Update() override;

  private:
    void Finish();
    bool finished_ = false;
};

}  // namespace by
