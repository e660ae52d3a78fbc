/*
 * Compares each listed object's active flag with the running state and calls SetActive only on a
 * difference, skipping null entries.
 */
#include "arcade/ShowWhileRunning.h"

#include "platform/core/GameObject.h"
#include "world/GlobalVars.h"

namespace by {

void ShowWhileRunning::Apply() {
    bool running = GlobalVars::gameState == GlobalVars::RUNNING;
    for (GameObject* go : shown)
        if (go && go->activeSelf() != running) go->SetActive(running);
}

}  // namespace by
