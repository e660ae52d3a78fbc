#pragma once
#include <string>

#include "editing/AddDelCubes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "scenes/WorldSettings.h"
#include "tests/support/TestEngine.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"

namespace by::test {

// The world tests work their numbers out by hand ("-25 50" for the chunk west of the start and
// two north, 29 chunks in a patch of 7) for the shipped chunks and patch.
static_assert(world_settings::chunk_x_size == 25 && world_settings::chunk_z_size == 25 &&
                  world_settings::chunk_y_size == 100 && world_settings::chunks_by_chunks == 7,
              "the world tests' worked numbers are for 25 x 100 x 25 chunks in a patch of 7");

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
