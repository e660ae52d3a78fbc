/*
 * Creates one object whose ShowInterstitial component does the scene's work.
 */
#include "scenes/InterstitialScene.h"

#include "ads/ShowInterstitial.h"
#include "platform/core/GameObject.h"

namespace by {

void BuildInterstitialScene(Scene& /*scene*/) {
    GameObject::Create("Interstitial")->AddComponent<ShowInterstitial>();
}

}  // namespace by
