/*
 * Ties scene names to the functions that build them; loading by name, as the menu does with
 * "game", relies on these entries. The list is cleared first, so registering again starts afresh.
 */
#include "scenes/Scenes.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/ConsentScene.h"
#include "scenes/GameScene.h"
#include "scenes/InitScene.h"
#include "scenes/InterstitialScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSettings.h"
#include "scenes/MenuScene.h"

namespace by {

void RegisterScenes() {
    SceneManager::ClearBuildList();
    SceneManager::RegisterScene("consent", BuildConsentScene);
    SceneManager::RegisterScene("init", BuildInitScene);
    SceneManager::RegisterScene("game", BuildGameScene);
    SceneManager::RegisterScene("menu", BuildMenuScene);
    // Gives "level_1" to "level_3". The number is captured by value, as the loop variable is gone
    // when a scene gets built.
    for (int level = 1; level <= level_settings::kLevelCount; ++level)
        SceneManager::RegisterScene("level_" + std::to_string(level),
                                    [level](Scene& scene) { BuildLevelScene(scene, level); });
    SceneManager::RegisterScene("interstitial", BuildInterstitialScene);
}

}  // namespace by
