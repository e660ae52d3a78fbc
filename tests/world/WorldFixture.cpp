/*
 * Sets up the shipped world scene for tests and finds the objects they work on, stopping the test
 * if one is missing. The core comes first, because the editor and streamer are components of its
 * object.
 */
#include "tests/world/WorldFixture.h"

#include "tests/support/WorldScene.h"

namespace by::test {

void WorldTest::SetUp() {
    EngineTest::SetUp();
    AddSubsystems();
    LoadWorldScene(*engine);
    core = GameCore::instance;
    ASSERT_NE(core, nullptr);
    editor = core->gameObject().GetComponent<AddDelCubes>();
    streamer = core->gameObject().GetComponent<ChunkManager>();
    player = GameObject::Find("Player");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(streamer, nullptr);
    ASSERT_NE(player, nullptr);
}

void WorldTest::FlattenWorld(int height) {
    core->flat_center_override = true;
    core->flat_center = true;
    // A radius in chunks: at 25 blocks each it reaches 25,000 blocks out.
    core->flat_center_size = 1000;
    core->flat_center_height = height;
}

Chunk* WorldTest::MakeChunk(int x, int z) {
    GameObject* go = Instantiate(streamer->chunk_template,
                                 Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)),
                                 Quaternion::identity());
    Step();
    return go ? go->GetComponent<Chunk>() : nullptr;
}

int WorldTest::CountChunks() {
    return static_cast<int>(GameObject::FindGameObjectsWithTag("Chunk").size());
}

}  // namespace by::test
