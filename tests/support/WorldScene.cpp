/*
 * Registers the scenes and loads the one named "game", after putting a default-constructed command
 * line in place.
 */
#include "tests/support/WorldScene.h"

#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "scenes/Scenes.h"

namespace by::test {

void LoadWorldScene(Engine& engine) {
    CommandLine::SetCurrent(CommandLine());
    RegisterScenes();
    engine.LoadSceneNow("game");
}

}  // namespace by::test
