#include "WorldFixture.h"

#include "platform/app/CommandLine.h"
#include "player/MyInput.h"
#include "player/TouchArea.h"
#include "scenes/Scenes.h"
#include "world/GlobalVars.h"
#include "world/SingleBlocks.h"

namespace by::test {

// Statics outlive an engine that is torn down without hooks: none may point into the last
// test's scene.
void WorldTest::ResetStatics() {
    GlobalVars::gamestate = GlobalVars::GAME_READY;
    GameCore::instance = nullptr;
    AddDelCubes::instance = nullptr;
    SingleBlocks::instance = nullptr;
    MyInput::instance = nullptr;
    MyInput::my_steering_h = MyInput::my_steering_v = MyInput::my_steering_up_down = 0.0f;
    MyInput::jump = false;
    TouchArea::instance = nullptr;
    CommandLine::SetCurrent(CommandLine());
}

void WorldTest::TearDown() {
    EngineTest::TearDown();
    ResetStatics();
}

void WorldTest::SetUp() {
    EngineTest::SetUp();
    ResetStatics();
    AddSubsystems();
    RegisterScenes();
    engine->LoadSceneNow("game");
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
