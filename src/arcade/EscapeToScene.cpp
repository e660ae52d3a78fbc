/*
 * Loads the named scene in the frame the "Menu" button goes down.
 */
#include "arcade/EscapeToScene.h"

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace by {

void EscapeToScene::Update() {
    if (Input::GetButtonDown("Menu")) SceneManager::LoadScene(scene);
}

}  // namespace by
