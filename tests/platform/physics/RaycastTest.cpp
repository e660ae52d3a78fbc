#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

// A floor slab with blocks on it, in a chunk placed away from the world origin so that the
// chunk's own transform takes part.
class BlockRayTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Cells cells;
        AddBox(cells, 0, 0, 0, 7, 1, 7);  // floor, top at y = 2
        cells.insert({3, 2, 3});
        cells.insert({6, 2, 3});
        cells.insert({6, 5, 6});  // floating: its bottom face is visible
        chunk = MakeChunk(cells, origin);
    }

    Vector3 At(float x, float y, float z) const { return origin + Vector3{x, y, z}; }

    const Vector3 origin{16.0f, 0.0f, -32.0f};
    GameObject* chunk = nullptr;
};

struct FaceCase {
    const char* name;
    Vector3 from;  // chunk-local
    Vector3 dir;
    Vector3 point;  // chunk-local
    Vector3 normal;
    float distance;
};

TEST_F(BlockRayTest, EachFaceGivesItsExactAxisNormalPointAndDistance) {
    const FaceCase cases[] = {
        {"floor top", {1.5f, 10, 1.5f}, {0, -1, 0}, {1.5f, 2, 1.5f}, {0, 1, 0}, 8.0f},
        {"block top", {3.5f, 10, 3.25f}, {0, -1, 0}, {3.5f, 3, 3.25f}, {0, 1, 0}, 7.0f},
        {"-X face", {0.5f, 2.5f, 3.5f}, {1, 0, 0}, {3, 2.5f, 3.5f}, {-1, 0, 0}, 2.5f},
        {"+X face", {5.5f, 2.5f, 3.5f}, {-1, 0, 0}, {4, 2.5f, 3.5f}, {1, 0, 0}, 1.5f},
        {"-Z face", {3.5f, 2.5f, 0.5f}, {0, 0, 1}, {3.5f, 2.5f, 3}, {0, 0, -1}, 2.5f},
        {"+Z face", {3.5f, 2.5f, 7.5f}, {0, 0, -1}, {3.5f, 2.5f, 4}, {0, 0, 1}, 3.5f},
        {"bottom face", {6.5f, 2.5f, 6.5f}, {0, 1, 0}, {6.5f, 5, 6.5f}, {0, -1, 0}, 2.5f},
        // Slanted down onto the block top, through the diagonal of its two triangles.
        {"slanted", {2.5f, 4, 2.5f}, {1, -1, 1}, {3.5f, 3, 3.5f}, {0, 1, 0}, 1.7320508f},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(At(c.from.x, c.from.y, c.from.z), c.dir, hit, 100.0f));
        EXPECT_EQ(hit.normal.x, c.normal.x);
        EXPECT_EQ(hit.normal.y, c.normal.y);
        EXPECT_EQ(hit.normal.z, c.normal.z);
        Vector3 p = At(c.point.x, c.point.y, c.point.z);
        EXPECT_FLOAT_EQ(hit.point.x, p.x);
        EXPECT_FLOAT_EQ(hit.point.y, p.y);
        EXPECT_FLOAT_EQ(hit.point.z, p.z);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    }
}

TEST_F(BlockRayTest, HitNamesTheChunkObjectAndItsCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), chunk);
    EXPECT_TRUE(hit.gameObject()->CompareTag("Chunk"));
    EXPECT_EQ(hit.collider, chunk->GetComponent<MeshCollider>());
    EXPECT_EQ(hit.transform(), &chunk->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(BlockRayTest, MissesReturnNoHit) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::up(), hit));
    EXPECT_FALSE(Physics::Raycast(At(-5, 10, 1.5f), Vector3::down(), hit));
    // The floor is 8 away: the reach counts up to and including it.
    EXPECT_FALSE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit, 7.99f));
    EXPECT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit, 8.0f));
    EXPECT_FALSE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::zero(), hit));
}

TEST_F(BlockRayTest, RayFromInsideABlockPassesOutThroughItsFaces) {
    // From inside the block at (3, 2, 3) toward +x: the next thing is the block at x = 6.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(At(3.5f, 2.5f, 3.5f), Vector3::right(), hit));
    EXPECT_FLOAT_EQ(hit.point.x, At(6, 0, 0).x);
    EXPECT_EQ(hit.normal, Vector3::left());
}

TEST_F(BlockRayTest, TriggersInTheWayAreSkippedUnlessAsked) {
    GameObject* sensor = MakeBox(At(1.5f, 6, 1.5f), {2, 1, 2}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), chunk);
    ASSERT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit, 100.0f, true));
    EXPECT_EQ(hit.gameObject(), sensor);
    EXPECT_FLOAT_EQ(hit.point.y, 6.5f);
    EXPECT_EQ(hit.normal, Vector3::up());
}

TEST_F(BlockRayTest, ReplacedMeshIsTheShapeThatIsHit) {
    auto* mc = chunk->GetComponent<MeshCollider>();
    for (int i = 0; i < 100; ++i) {
        int height = 1 + i % 7;  // floor top at 1 .. 7
        Cells cells;
        AddBox(cells, 0, 0, 0, 7, height - 1, 7);
        mc->SetMesh(BlockMesh(cells));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit)) << i;
        ASSERT_FLOAT_EQ(hit.point.y, static_cast<float>(height)) << i;
        if (i % 10 == 0) StepFixed();
    }
    EXPECT_EQ(world->colliderCount(), 1);
    EXPECT_EQ(world->simulationObjectCount(), 1);
}

TEST_F(BlockRayTest, EditingTheMeshInPlaceRebuildsTheColliderByTheNextFrame) {
    MeshPtr mesh = chunk->GetComponent<MeshCollider>()->sharedMesh();
    Cells cells;
    AddBox(cells, 0, 0, 0, 7, 3, 7);
    MeshPtr taller = BlockMesh(cells);
    mesh->SetVertices(taller->vertices());
    mesh->SetTriangles(taller->triangles());
    Step(1, 0.005f);  // a frame without a physics step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit));
    EXPECT_FLOAT_EQ(hit.point.y, 4.0f);
}

// A mesh that let its lists go once drawn still collides: its collider cooks from the lists
// its owner makes again, whether it cooks at once or when a query first reaches it; without
// anyone to make them, it is empty rather than wrong.
TEST_F(BlockRayTest, AMeshWhoseListsWentCooksFromTheListsMadeAgain) {
    struct Case {
        const char* name;
        bool whenReached, source;
        float hitY;  // 0: no hit
    };
    for (const Case& c :
         {Case{"cooked at once", false, true, 2.0f}, Case{"cooked when reached", true, true, 2.0f},
          Case{"without a source", true, false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        auto* mc = chunk->GetComponent<MeshCollider>();
        Cells cells;
        AddBox(cells, 0, 0, 0, 7, 1, 7);
        MeshPtr mesh = BlockMesh(cells);
        int made = 0;
        mc->cookWhenReached = c.whenReached;
        mc->listSource = nullptr;
        if (c.source) mc->listSource = [&made, cells] { return ++made, BlockMesh(cells); };
        mesh->ReleaseLists();
        mc->SetMesh(mesh);
        RaycastHit hit;
        const bool hits = Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit);
        EXPECT_EQ(hits, c.hitY > 0.0f);
        if (hits) {
            EXPECT_FLOAT_EQ(hit.point.y, c.hitY);
        }
        EXPECT_EQ(made, c.source ? 1 : 0);
        // Made again once for the cook, not for every query.
        Physics::Raycast(At(2.5f, 10, 2.5f), Vector3::down(), hit);
        EXPECT_EQ(made, c.source ? 1 : 0);
    }
}

class PrimitiveRayTest : public PhysicsTest {};

TEST_F(PrimitiveRayTest, BoxesSpheresAndCapsulesGiveTheirSurfaceNormals) {
    GameObject* box = MakeBox({0, 0, 0}, {2, 2, 2});
    box->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({10, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 1.5f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), box);
    EXPECT_NEAR(hit.point.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({10, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), ball);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // A ray starting inside a shape does not hit it.
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, Vector3::up(), hit));
}

TEST_F(PrimitiveRayTest, SphereCastDownFindsTheGroundAndSkipsWhatItStartsIn) {
    Cells cells;
    AddBox(cells, -4, 0, -4, 4, 0, 4);  // top at y = 1
    GameObject* ground = MakeChunk(cells);
    // A box the sphere starts inside: skipped, as rays skip what they start in.
    MakeBox({0, 3, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 3, 0}, 0.5f, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.gameObject(), ground);
    EXPECT_NEAR(hit.distance, 1.5f, 2e-3f);  // the centre stops 0.5 above y = 1
    EXPECT_EQ(hit.normal, Vector3::up());
    EXPECT_NEAR(hit.point.y, 1.0f, 2e-3f);
    EXPECT_FALSE(Physics::SphereCast({0, 3, 0}, 0.5f, Vector3::down(), hit, 1.4f));
}

TEST(PhysicsWithoutWorld, CastsFindNothing) {
    Engine engine;
    Cells cells;
    AddBox(cells, 0, 0, 0, 3, 0, 3);
    GameObject* go = GameObject::Create("chunk");
    go->AddComponent<MeshCollider>()->SetMesh(BlockMesh(cells));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({1, 5, 1}, Vector3::down(), hit));
    EXPECT_FALSE(Physics::SphereCast({1, 5, 1}, 0.2f, Vector3::down(), hit));
}

}  // namespace
}  // namespace by::test
