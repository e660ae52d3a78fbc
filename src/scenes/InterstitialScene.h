#pragma once

namespace by {

class Scene;

// The scene "interstitial" between two scenes: an advert, then the scene asked for.
void BuildInterstitialScene(Scene& scene);

}  // namespace by
