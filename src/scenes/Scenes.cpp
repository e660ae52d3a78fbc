#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/ConsentScene.h"
#include "scenes/GameScene.h"
#include "scenes/InitScene.h"
#include "scenes/InterstitialScene.h"
#include "scenes/MenuScene.h"

namespace by {

void RegisterScenes() {
    SceneManager::ClearBuildList();
    SceneManager::RegisterScene("consent", BuildConsentScene);
    SceneManager::RegisterScene("init", BuildInitScene);
    SceneManager::RegisterScene("game", BuildGameScene);
    SceneManager::RegisterScene("menu", BuildMenuScene);
    SceneManager::RegisterScene("interstitial", BuildInterstitialScene);
}

}  // namespace by
