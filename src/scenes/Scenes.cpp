#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace by {

void RegisterScenes() {
    SceneManager::ClearBuildList();
    SceneManager::RegisterScene("game", [](Scene&) {});
}

}  // namespace by
