/*
 * Switches two object lists on or off by whether gamestate is GAME_RUNNING, calling SetActive only
 * on objects whose own flag differs.
 */
#include "ui/ShowByGameState.h"

#include "platform/core/GameObject.h"
#include "world/GlobalVars.h"

namespace by {

void ShowByGameState::Apply() {
    bool running = GlobalVars::gamestate == GlobalVars::GAME_RUNNING;
    for (GameObject* go : while_ready)
        if (go && go->activeSelf() == running) go->SetActive(!running);
    for (GameObject* go : while_running)
        if (go && go->activeSelf() != running) go->SetActive(running);
}

}  // namespace by
