/*
 * A static button handler that restarts by reloading whichever scene is active.
 */
#include "arcade/CanvasUI.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace by {

void CanvasUI::RestartGame() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

}  // namespace by
