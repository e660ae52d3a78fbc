#include "shell/ManageInit.h"

#include "platform/app/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/StaticVars.h"

namespace by {

void ManageInit::Start() {
    StaticVars::maxLevel = Prefs::HasKey("maxlevel") ? Prefs::GetInt("maxlevel") : 1;
}

void ManageInit::Update() {
    if (timer > 0.0f) {
        timer -= Time::deltaTime;
        return;
    }
    // One request: the change happens at the end of the frame.
    if (requested_) return;
    requested_ = true;
    SceneManager::LoadScene(scene_to_load);
}

}  // namespace by
