/*
 * Connects the two button messages to the virtual hooks and writes the shared game state before
 * switching canvases, so canvas code already reads the new state.
 */
#include "arcade/MyGame.h"

#include "arcade/Canvases.h"
#include "world/GlobalVars.h"

namespace by {

void MyGame::Awake() {
    RegisterMessage("OnStartButton", [this] { OnStartButton(); });
    RegisterMessage("OnReward", [this] { OnReward(); });
    MyGameAwake();
}

void MyGame::Start() {
    MyGameStart();
}

void MyGame::SetReady() {
    GlobalVars::gameState = GlobalVars::READY;
    // Without a Canvases instance the state still changes; only the display is skipped.
    if (Canvases::instance) Canvases::instance->SetReady();
}

void MyGame::SetRunning() {
    GlobalVars::gameState = GlobalVars::RUNNING;
    if (Canvases::instance) Canvases::instance->SetRunning();
}

void MyGame::SetCrash() {
    GlobalVars::gameState = GlobalVars::CRASH;
}

void MyGame::SetGameOver() {
    GlobalVars::gameState = GlobalVars::GAMEOVER;
    if (Canvases::instance) Canvases::instance->SetGameOver();
}

}  // namespace by
