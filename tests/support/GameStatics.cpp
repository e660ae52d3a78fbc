/*
 * Puts the game's static state back to its starting values and loads the "game" scene on top of
 * it. The reset comes before the load, so anything the scene stores in those statics while loading
 * is kept.
 */
#include "support/GameStatics.h"

#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "player/MyInput.h"
#include "player/TouchArea.h"
#include "scenes/Scenes.h"
#include "world/AddDelCubes.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/SingleBlocks.h"

namespace by::test {

void ResetGameStatics() {
    GlobalVars::gamestate = GlobalVars::GAME_READY;
    GameCore::instance = nullptr;
    AddDelCubes::instance = nullptr;
    SingleBlocks::instance = nullptr;
    MyInput::instance = nullptr;
    // These are plain values, not pointers, but would carry one test's input into the next.
    MyInput::my_steering_h = MyInput::my_steering_v = MyInput::my_steering_up_down = 0.0f;
    MyInput::jump = false;
    TouchArea::instance = nullptr;
}

void LoadWorldScene(Engine& engine) {
    ResetGameStatics();
    CommandLine::SetCurrent(CommandLine());
    RegisterScenes();
    engine.LoadSceneNow("game");
}

}  // namespace by::test
