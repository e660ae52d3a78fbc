/*
 * Digs a pool into a flat world, puts the player in it and judges the underwater view by the
 * colour of one pixel. The world must be started and settled before the water goes in, because
 * Water() looks up chunks that already exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "player/FPController.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"

namespace by {
namespace {

// A pool in the flat world, seen from the water's surface and from under it.
class SwimScreenTest : public test::PlayerScreenTest {
  protected:
    static constexpr int kGround = 16;
    void SetUp() override {
        EngineTest::SetUp();
        Open(1280, 720);
    }
    // Takes world coordinates, finds the chunk by its origin and subtracts that origin to get the
    // block's place inside it. The assertion leaves only this helper, so the test itself runs on
    // after a missing chunk.
    void Water(int x, int y, int z) {
        int ox = ChunkOriginOf(static_cast<float>(x), core->chunk_x_size);
        int oz = ChunkOriginOf(static_cast<float>(z), core->chunk_z_size);
        GameObject* go = GameObject::Find(ChunkName(ox, oz));
        ASSERT_NE(go, nullptr);
        Chunk* chunk = go->GetComponent<Chunk>();
        chunk->SetBlocks(x - ox, y, z - oz, core->GetBlockIndex("water"));
        chunk->RebuildMesh();
    }
    GameObject* Player() const { return GameObject::Find("Player"); }
};

TEST_F(SwimScreenTest, UnderTheSurfaceTheViewTurnsBlue) {
    StartFlat(kGround);
    Step(60, 0.02f);
    for (int x = 4; x <= 20; ++x)
        for (int z = 4; z <= 20; ++z)
            for (int y = kGround - 4; y <= kGround; ++y) Water(x, y, z);
    GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    // The pool fills y from 12 to 16, and 14.5 lies well inside it.
    player->transform().SetPosition({12.5f, kGround - 1.5f, 6.5f});
    Step(3, 0.02f);
    ASSERT_TRUE(player->GetComponent<FPController>()->m_Swimming);
    Texture f = Frame();
    Shot("underwater");
    Color middle = Pixel(f, {640, 220});  // above the crosshair, in the open water
    EXPECT_GT(middle.b, middle.r + 0.1f);
    EXPECT_GT(middle.b, middle.g);
}

}  // namespace
}  // namespace by
