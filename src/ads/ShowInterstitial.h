#pragma once
#include <string>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// The interstitial scene's part: it shows the loaded interstitial and then loads the scene
// that was meant to come next; with nothing loaded that scene comes at once.
class ShowInterstitial : public Component {
  public:
    static inline std::string scene_to_load_after;
    static inline const RunStateReset runStateReset{"ShowInterstitial",
                                                    [] { scene_to_load_after.clear(); }};

    bool show_on_start = true;

    void Start() override;
    void Show();
    void Show(const std::string& sceneToLoadAfter);
    void JustShow();
};

}  // namespace by
