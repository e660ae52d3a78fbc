#pragma once
#include <string>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// The interstitial scene's one job: show an advert between two scenes, then open the scene
// that was asked for. Without an advert to show it moves on at once.
class ShowInterstitial : public Component {
  public:
    static std::string scene_to_load_after;
    bool show_on_start = true;

    void Start() override;
    void Show();

  private:
    static const RunStateReset runStateReset_;
};

}  // namespace by
