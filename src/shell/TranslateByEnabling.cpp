/*
 * Chooses the object once, in Awake, so a later change of language does not switch it.
 */
#include "shell/TranslateByEnabling.h"

#include "platform/core/GameObject.h"
#include "shell/ShellText.h"

namespace by {

void TranslateByEnabling::Awake() {
    std::string language = ShellText::Language();
    for (size_t i = 0; i < availableLanguages.size(); ++i) {
        if (availableLanguages[i] != language) continue;
        // Hides the set only after a match, so an unlisted language leaves the scene as it was.
        for (GameObject* go : gameObjects)
            if (go) go->SetActive(false);
        if (i < gameObjects.size() && gameObjects[i]) gameObjects[i]->SetActive(true);
    }
}

}  // namespace by
