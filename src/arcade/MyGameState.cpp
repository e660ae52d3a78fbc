/*
 * Dispatches each frame on the shared game state, read once per frame, so a hook that changes it
 * does not trigger a second hook.
 */
#include "arcade/MyGameState.h"

#include "world/GlobalVars.h"

namespace by {

void MyGameState::Update() {
    switch (GlobalVars::gameState) {
        case GlobalVars::READY:
            UpdateReady();
            break;
        case GlobalVars::RUNNING:
            UpdateRunning();
            break;
        case GlobalVars::GAMEOVER:
            UpdateGameOver();
            break;
        case GlobalVars::CRASH:
            UpdateCrash();
            break;
        default:
            break;
    }
}

}  // namespace by
