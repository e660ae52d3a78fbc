#include "shell/LevelsManager.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "shell/LevelBtn.h"

namespace by {

int LevelsManager::LevelSceneCount() {
    int n = 0;
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
        if (SceneManager::GetSceneNameByBuildIndex(i).find("level_") != std::string::npos) ++n;
    return n;
}

void LevelsManager::Start() {
    if (!levelsTransform) return;
    int n = LevelSceneCount();
    for (int i = 1; i < n; ++i) {
        GameObject* copy = Instantiate(levelBtnObj);
        if (!copy) break;
        copy->transform().SetParent(levelsTransform, true);
        if (auto* rect = copy->GetComponent<RectTransform>()) rect->SetSizeDelta({1.0f, 1.0f});
        copy->transform().SetLocalScale(Vector3::one());
    }
    // The first button is the scene's own: it is numbered and locked the same way, and a
    // build without level scenes shows none.
    for (int i = 0; i < levelsTransform->childCount(); ++i) {
        GameObject& button = levelsTransform->GetChild(i)->gameObject();
        if (i >= n) {
            button.SetActive(false);
            continue;
        }
        if (auto* level = button.GetComponent<LevelBtn>()) level->Setup();
    }
}

}  // namespace by
