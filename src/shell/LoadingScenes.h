#pragma once
#include <string>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// Scene changes that buttons ask for. Each sets the time scale back to 1 first, so a game
// paused under a popup runs again in the next scene, and remembers the scene it leaves.
class LoadingScenes : public Component {
  public:
    static inline std::string prevSceneName;
    static inline const RunStateReset runStateReset{"LoadingScenes", [] { prevSceneName.clear(); }};

    void LoadScene(const std::string& name);
    // Through the interstitial scene, which then opens name.
    void LoadSceneInterstitial(const std::string& name);
    // Through the interstitial scene back to the scene now open.
    void RepeatSceneInterstitial();
    // Back to the scene left last; nothing before the first change. prevSceneName stays.
    void LoadPrevScene();
};

}  // namespace by
