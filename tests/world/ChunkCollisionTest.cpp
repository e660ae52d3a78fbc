#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/world/WorldFixture.h"

namespace by {
namespace {

// The main mesh is what collides: cubes, leaves and windows, and the collision cubes of shaped
// blocks; water surfaces and plants are only drawn.
class ChunkCollisionTest : public test::WorldTest {
  protected:
    void AddSubsystems() override { engine->AddSubsystem(std::make_unique<PhysicsWorld>()); }

    // Where a ray straight down through the middle of the column (x, z) first hits, or -1.
    float GroundUnder(float x, float z, GameObject** what = nullptr) {
        RaycastHit hit;
        if (!Physics::Raycast({x + 0.5f, 60.0f, z + 0.5f}, Vector3::down(), hit, 100.0f))
            return -1.0f;
        if (what) *what = hit.gameObject();
        return hit.point.y;
    }
};

constexpr int kGround = 14;  // the top cell of the flat ground; its top face is at 15

TEST_F(ChunkCollisionTest, CastsHitCubesClearCubesAndShapedBlocksButNotWaterOrPlants) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 25; ++z) chunk->SetBlocks(x, kGround + 1, z, 0);  // no plants
    struct Case {
        const char* block;
        int x;
        float hitY;
    };
    const Case cases[] = {
        {"water", 3, 15.0f},  {"plant_2", 6, 15.0f}, {"leaves", 9, 16.0f}, {"window", 12, 16.0f},
        {"chair", 15, 16.0f}, {"fence", 18, 16.0f},  {"stone", 21, 16.0f},
    };
    for (const Case& c : cases) chunk->SetBlocks(c.x, kGround + 1, 5, core->GetBlockIndex(c.block));
    chunk->RebuildMesh();
    for (const Case& c : cases) {
        GameObject* hitObject = nullptr;
        EXPECT_NEAR(GroundUnder(static_cast<float>(c.x), 5.0f, &hitObject), c.hitY, 1e-4f)
            << c.block;
        EXPECT_EQ(hitObject, &chunk->gameObject()) << c.block;
    }
    EXPECT_NEAR(GroundUnder(1, 1), 15.0f, 1e-4f);

    // An edit shows in the collider after the rebuild.
    chunk->SetBlocks(21, kGround + 1, 5, 0);
    chunk->SetBlocks(21, kGround, 5, 0);
    chunk->RebuildMesh();
    EXPECT_NEAR(GroundUnder(21, 5), 14.0f, 1e-4f);
}

}  // namespace
}  // namespace by
