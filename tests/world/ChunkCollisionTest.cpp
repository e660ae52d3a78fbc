#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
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

// A chunk's collider is cooked only when something first reaches it, and whatever reaches it
// first, in the very frame the chunk appeared, meets its faces.
class FreshChunkTest : public ChunkCollisionTest {
  protected:
    static bool Cooked(Chunk* c) { return c->gameObject().GetComponent<MeshCollider>()->cooked(); }
};

// A chunk far from the player lets its mesh lists go once drawn: its collider, cooked later
// from lists made again from the cells, is the one its own lists would have made, and an edit
// of it builds whole and collides at once.
TEST_F(ChunkCollisionTest, AChunkWhoseMeshListsWentCollidesAndTakesEditsAsBefore) {
    Chunk* chunk = MakeChunk(0, 0);  // the shipped terrain
    chunk->KeepMeshLists(false);
    auto* filter = chunk->gameObject().GetComponent<MeshFilter>();
    ASSERT_FALSE(filter->mesh->keepOnCpu);
    filter->mesh->ReleaseLists();  // as the renderer does once the video copy exists
    ASSERT_FALSE(chunk->gameObject().GetComponent<MeshCollider>()->cooked());
    auto grid = [&] {
        std::vector<float> heights;
        for (int x = 0; x < 25; x += 3)
            for (int z = 0; z < 25; z += 3) heights.push_back(GroundUnder(x + 0.2f, z + 0.7f));
        return heights;
    };
    const std::vector<float> fromListsMadeAgain = grid();

    chunk->KeepMeshLists(true);  // its lists back by a rebuild
    Step();
    ASSERT_FALSE(filter->mesh->listsReleased());
    EXPECT_EQ(grid(), fromListsMadeAgain);

    chunk->KeepMeshLists(false);
    filter->mesh->ReleaseLists();
    const float top = GroundUnder(5, 5);
    ASSERT_GT(top, 0.0f);
    chunk->SetBlocks(5, static_cast<int>(top) + 2, 5, core->GetBlockIndex("stone"));
    chunk->RebuildMesh();
    EXPECT_NEAR(GroundUnder(5, 5), top + 3.0f, 1e-4f);
    EXPECT_FALSE(filter->mesh->listsReleased()) << "a new mesh, not yet drawn";
    EXPECT_FALSE(filter->mesh->keepOnCpu);
}

TEST_F(FreshChunkTest, TheFirstRayOrCharacterToReachAChunkFindsItSolid) {
    FlattenWorld(kGround);
    struct Case {
        const char* what;
        int x;  // the chunk's origin
        // Reaches the chunk from above its middle; where it ends up (its height).
        float (*reach)(Vector3 above);
        float expected;
    };
    const Case cases[] = {
        {"ray", 0,
         [](Vector3 above) {
             RaycastHit hit;
             return Physics::Raycast(above, Vector3::down(), hit, 100.0f) ? hit.point.y : -1.0f;
         },
         15.0f},
        {"character", 100,
         [](Vector3 above) {
             GameObject* go = GameObject::Create("walker");
             go->transform().SetPosition(above + Vector3(0, -40.0f, 0));
             auto* cc = go->AddComponent<CharacterController>();
             for (int i = 0; i < 30; ++i) cc->Move({0.01f, -0.5f, 0.0f});
             return go->transform().position().y - cc->height * 0.5f;
         },
         15.0f},
    };
    for (const Case& c : cases) {
        Chunk* chunk = MakeChunk(c.x, 0);
        EXPECT_FALSE(Cooked(chunk)) << c.what;
        EXPECT_NEAR(c.reach(chunk->chunk_xyz + Vector3(12.5f, 60.0f, 12.5f)), c.expected, 0.1f)
            << c.what;
        EXPECT_TRUE(Cooked(chunk)) << c.what;
    }
}

TEST_F(FreshChunkTest, ABodyFallingOntoAFreshChunkComesToRestOnIt) {
    FlattenWorld(kGround);
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({12.5f, 17.0f, 12.5f});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    Chunk* chunk = MakeChunk(0, 0);  // appears under the ball, already falling
    Step(120);
    EXPECT_TRUE(Cooked(chunk));
    EXPECT_NEAR(ball->transform().position().y, 15.5f, 0.02f);
}

TEST_F(FreshChunkTest, AChunkNothingReachesIsNeverCooked) {
    FlattenWorld(kGround);
    Chunk* near = MakeChunk(0, 0);
    Chunk* far = MakeChunk(200, 0);
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({12.5f, 20.0f, 12.5f});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({5.5f, 60.0f, 5.5f}, Vector3::down(), hit, 100.0f));
    Step(60);
    EXPECT_TRUE(Cooked(near));
    EXPECT_FALSE(Cooked(far));
    // An edit of the far chunk leaves it uncooked too, and still solid once reached.
    far->SetBlocks(3, kGround, 3, 0);
    far->RebuildMesh();
    Step();
    EXPECT_FALSE(Cooked(far));
    EXPECT_NEAR(GroundUnder(203, 3), 14.0f, 1e-4f);
    EXPECT_TRUE(Cooked(far));
}

}  // namespace
}  // namespace by
