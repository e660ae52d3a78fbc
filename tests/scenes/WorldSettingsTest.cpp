/*
 * Loads the world scene into a test engine and compares the numbers on its live components with
 * the constants in world_settings. The values are read from the GameCore singleton, from the
 * ChunkManager beside it, from the player's FPController and from a chunk made out of the
 * streamer's template. The pointer checks are fatal because later lines dereference the results,
 * while the comparisons are not, so one run reports each setting that differs.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "player/FPController.h"
#include "scenes/WorldSettings.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WorldScene.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"

namespace by {
namespace {

using WorldSettingsTest = test::EngineTest;

// The benchmarks and tests read the settings, so the scene must be built from exactly them.
TEST_F(WorldSettingsTest, TheWorldSceneIsBuiltFromTheSettings) {
    namespace ws = world_settings;
    test::LoadWorldScene(*engine);
    GameCore* core = GameCore::instance;
    ASSERT_NE(core, nullptr);
    auto* streamer = core->gameObject().GetComponent<ChunkManager>();
    ASSERT_NE(streamer, nullptr);
    auto* fp = core->player->GetComponent<FPController>();
    ASSERT_NE(fp, nullptr);
    // The chunk height is also read from an instance made here, so the check covers what the
    // template builds and not only the number GameCore holds.
    GameObject* chunk =
        Instantiate(streamer->chunk_template, Vector3::zero(), Quaternion::identity());

    // Both sides widen to double, which holds 32-bit ints and floats exactly, so exact equality
    // can be asked for. The name in the message tells the failing setting apart, as all of them
    // fail on the same line.
    auto same = [](const char* name, double scene, double setting) {
        EXPECT_EQ(scene, setting) << name;
    };
    same("chunk_x_size", core->chunk_x_size, ws::chunk_x_size);
    same("chunk_y_size", core->chunk_y_size, ws::chunk_y_size);
    same("chunk_z_size", core->chunk_z_size, ws::chunk_z_size);
    same("the chunk template's size_y", chunk->GetComponent<Chunk>()->size_y, ws::chunk_y_size);
    same("seed", core->seed, ws::seed);
    same("height_scale", core->height_scale, ws::height_scale);
    same("detail_scale", core->detail_scale, ws::detail_scale);
    same("base_y", core->base_y, ws::base_y);
    same("level_snow", core->level_snow, ws::level_snow);
    same("level_grass", core->level_grass, ws::level_grass);
    same("level_water", core->level_water, ws::level_water);
    same("flat_center_size", core->flat_center_size, ws::flat_center_size);
    same("flat_center_height", core->flat_center_height, ws::flat_center_height);
    same("chunks_by_chunks", streamer->chunks_by_chunks, ws::chunks_by_chunks);
    same("spawn_pace_secs", streamer->spawn_pace_secs, ws::spawn_pace_secs);
    same("walk speed", fp->m_WalkSpeed, ws::walk_speed);
    same("run speed", fp->m_RunSpeed, ws::run_speed);
    same("jump speed", fp->m_JumpSpeed, ws::jump_speed);
    same("gravity multiplier", fp->m_GravityMultiplier, ws::gravity_multiplier);
    same("stick to ground", fp->m_StickToGroundForce, ws::stick_to_ground_force);
    // Read with no Step in this test beforehand, as running frames could move the player off the
    // start height.
    same("start y", core->player->transform().position().y, ws::start_y);
}

}  // namespace
}  // namespace by
