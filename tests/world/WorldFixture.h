#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "tests/support/TestEngine.h"
#include "world/AddDelCubes.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"

namespace by::test {

// The shipped world scene, loaded and not yet started: its core, editor and streamer, with
// helpers to make single chunks and to flatten the terrain so cells can be predicted.
class WorldTest : public EngineTest {
  protected:
    void SetUp() override;
    // Engine services the test needs, added before the scene loads.
    virtual void AddSubsystems() {}

    // Every chunk made from now on is flat at this height (the flat centre covers the world).
    void FlattenWorld(int height);
    // A chunk made from the scene's template at this origin, created (named, generated and
    // meshed) by the next frame.
    Chunk* MakeChunk(int x, int z);
    static int CountChunks();

    GameCore* core = nullptr;
    AddDelCubes* editor = nullptr;
    ChunkManager* streamer = nullptr;
    GameObject* player = nullptr;
};

}  // namespace by::test
