#pragma once

namespace by {

class Scene;

// "interstitial": between two scenes, shows the loaded interstitial and then loads the scene
// meant to come next (at once when none is loaded).
void BuildInterstitialScene(Scene& scene);

}  // namespace by
