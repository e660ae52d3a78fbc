/*
 * Numbers a level button, shows or hides its lock, and opens its scene. Setup has to run before
 * Open, because both the lock and the scene name come from lvNumber.
 */
#include "shell/LevelBtn.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shell/LoadingScenes.h"
#include "shell/StaticVars.h"

namespace by {

void LevelBtn::Setup() {
    // Sibling indexes start at 0, so the third button gets number 3 and opens "level_3".
    lvNumber = transform().GetSiblingIndex() + 1;
    if (auto* label = gameObject().GetComponentInChildren<Text>(true))
        label->text = std::to_string(lvNumber);
    int children = transform().childCount();
    if (children > 0) transform().GetChild(children - 1)->gameObject().SetActive(locked());
}

bool LevelBtn::locked() const {
    // With maxLevel 3, buttons 1 to 3 are open and 4 is locked.
    return StaticVars::maxLevel < lvNumber;
}

void LevelBtn::Open() {
    if (locked()) return;
    Time::timeScale = 1.0f;
    LoadingScenes::prevSceneName = SceneManager::GetActiveScene().name();
    SceneManager::LoadScene("level_" + std::to_string(lvNumber));
}

}  // namespace by
