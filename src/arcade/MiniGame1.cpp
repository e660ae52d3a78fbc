#include "arcade/MiniGame1.h"

#include "platform/app/Debug.h"
#include "world/GlobalVars.h"

namespace by {

void MiniGame1::MyGameStart() {
    SetReady();
}

void MiniGame1::OnStartButton() {
    // A second press (Enter held on a keyboard, a double tap) must not restart a running game's
    // canvas, and a lost game goes on only through a continue.
    if (GlobalVars::gameState != GlobalVars::READY) return;
    SetRunning();
}

void MiniGame1::OnReward() {
    Debug::Log("Rewarded");
}

}  // namespace by
