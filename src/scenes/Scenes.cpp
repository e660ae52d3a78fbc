#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/ConsentScene.h"
#include "scenes/GameScene.h"
#include "scenes/InterstitialScene.h"

namespace by {

void RegisterScenes() {
    SceneManager::ClearBuildList();
    SceneManager::RegisterScene("consent", BuildConsentScene);
    SceneManager::RegisterScene("game", BuildGameScene);
    SceneManager::RegisterScene("interstitial", BuildInterstitialScene);
}

}  // namespace by
