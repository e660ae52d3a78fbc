/*
 * Static handlers for buttons: the start goes out as a message to a tagged object, so the
 * receiver's type is not needed here, and the restart reloads the active scene.
 */
#include "arcade/BasicButtonActions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace by {

void BasicButtonActions::StartGame() {
    if (GameObject* exec = GameObject::FindWithTag("Exec")) exec->SendMessage("OnStartButton");
}

void BasicButtonActions::RestartScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

}  // namespace by
