#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/WorldImpl.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

// A floor slab chunk, settled: it went through physics steps and queries before anything
// changes it.
class ColliderChangeTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        chunk = MakeChunk(Floor(1), origin);
        StepFixed(3);
        Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), 20.0f);
    }

    // The floor's cells, its top at y = height.
    static Cells Floor(int height) {
        Cells cells;
        AddBox(cells, 0, 0, 0, 7, height - 1, 7);
        return cells;
    }
    Vector3 At(float x, float y, float z) const { return origin + Vector3{x, y, z}; }
    MeshCollider& Collider() { return *chunk->GetComponent<MeshCollider>(); }

    const Vector3 origin{16.0f, 0.0f, -32.0f};
    GameObject* chunk = nullptr;
};

// Scenery that moves becomes kinematic so that it shoves bodies; a new mesh in the same place
// is no move, and a kinematic object costs every physics step something.
TEST_F(ColliderChangeTest, OnlyAMoveMakesSettledSceneryKinematic) {
    struct Case {
        const char* name;
        bool move;
        bool kinematic;
    };
    for (const Case& c : {Case{"new mesh in place", false, false}, Case{"moved", true, true}}) {
        SCOPED_TRACE(c.name);
        Collider().SetMesh(BlockMesh(Floor(3)));
        if (c.move) chunk->transform().SetPosition(origin + Vector3{0, 1, 0});
        StepFixed(2);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit));
        EXPECT_FLOAT_EQ(hit.point.y, c.move ? 4.0f : 3.0f);
        EXPECT_EQ(Collider().entry()->kinematic, c.kinematic);
    }
}

}  // namespace
}  // namespace by::test
