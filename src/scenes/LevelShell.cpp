/*
 * Gathers what the levels share on one new object, each concern in its own component. Only the
 * popup's template, the music's path and its volume are set here. The caller gets the object back
 * and may ignore it.
 */
#include "scenes/LevelShell.h"

#include "platform/core/GameObject.h"
#include "scenes/ShellPopups.h"
#include "shell/ApplySettings.h"
#include "shell/ConfirmPopup.h"
#include "shell/EscPress.h"
#include "shell/LoadingScenes.h"
#include "shell/SceneMusic.h"

namespace by {

namespace {
constexpr float kLevelMusicVolume = 0.45f;
}

GameObject* AddLevelShell() {
    GameObject* shell = GameObject::Create("LevelShell");
    shell->AddComponent<LoadingScenes>();
    shell->AddComponent<ConfirmPopup>()->confirmPfb = MakeConfirmPopupTemplate();
    shell->AddComponent<EscPress>();
    shell->AddComponent<ApplySettings>();
    auto* music = shell->AddComponent<SceneMusic>();
    music->clipAsset = "sounds/music_levels.ogg";
    music->volume = kLevelMusicVolume;
    return shell;
}

}  // namespace by
