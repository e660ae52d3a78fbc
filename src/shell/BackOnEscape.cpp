/*
 * Loads the configured scene on the back key; with no scene set, the key is not taken.
 */
#include "shell/BackOnEscape.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/EscapeKey.h"

namespace by {

void BackOnEscape::Update() {
    if (scene.empty() || !EscapeKey::Take()) return;
    // The time scale is global, so a stopped game must not carry over into the next scene.
    Time::timeScale = 1.0f;
    SceneManager::LoadScene(scene);
}

}  // namespace by
