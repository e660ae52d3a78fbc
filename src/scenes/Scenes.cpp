#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameScene.h"

namespace by {

void RegisterScenes() {
    SceneManager::ClearBuildList();
    SceneManager::RegisterScene("game", BuildGameScene);
}

}  // namespace by
