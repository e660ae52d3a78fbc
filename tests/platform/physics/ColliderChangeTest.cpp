#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/WorldImpl.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

// A floor slab chunk under a parent, settled: it went through physics steps and queries
// before anything changes it.
class ColliderChangeTest : public PhysicsTest {
  public:
    void SetUp() override {
        PhysicsTest::SetUp();
        parent = GameObject::Create("chunks");
        chunk = MakeChunk(Floor(1), origin);
        chunk->transform().SetParent(&parent->transform());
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
    // Where a ray down onto the floor meets it, or 0 when it meets nothing.
    float FloorTop() {
        RaycastHit hit;
        return Physics::Raycast(At(1.5f, 10, 1.5f), Vector3::down(), hit, 20.0f) ? hit.point.y
                                                                                 : 0.0f;
    }

    const Vector3 origin{16.0f, 0.0f, -32.0f};
    GameObject* parent = nullptr;
    GameObject* chunk = nullptr;
};

// One change to a settled chunk, and nothing else: the next query sees it. Moves, new meshes
// and switching off are seen at once, even after the frame's first query; changes of fields
// (and of the mesh in place) by the next frame's first query.
TEST_F(ColliderChangeTest, OneChangeToASettledChunkIsSeenByTheNextQuery) {
    struct Case {
        const char* name;
        std::function<void(ColliderChangeTest&)> change;
        float top;       // where the ray meets the floor afterwards; 0: nothing
        bool sameFrame;  // seen by a query later in the frame of the change
    };
    const Case cases[] = {
        {"new mesh", [](auto& t) { t.Collider().SetMesh(BlockMesh(Floor(3))); }, 3.0f, true},
        {"mesh edited in place",
         [](auto& t) {
             MeshPtr taller = BlockMesh(Floor(3));
             t.Collider().sharedMesh()->SetVertices(taller->vertices());
             t.Collider().sharedMesh()->SetTriangles(taller->triangles());
         },
         3.0f, false},
        {"moved",
         [](auto& t) {
             t.chunk->transform().SetPosition(t.origin + Vector3{0, 2, 0});
         },
         3.0f, true},
        {"parent moved",
         [](auto& t) {
             t.parent->transform().SetPosition({0, 2, 0});
         },
         3.0f, true},
        {"scaled",
         [](auto& t) {
             t.chunk->transform().SetLocalScale({1, 3, 1});
         },
         3.0f, true},
        {"given a new parent",
         [](auto& t) {
             GameObject* raised = GameObject::Create("raised");
             raised->transform().SetPosition({0, 2, 0});
             t.chunk->transform().SetParent(&raised->transform(), false);
         },
         3.0f, true},
        {"centre moved",
         [](auto& t) {
             t.Collider().center = {0, 2, 0};
         },
         3.0f, false},
        {"made a trigger", [](auto& t) { t.Collider().isTrigger = true; }, 0.0f, false},
        {"switched off", [](auto& t) { t.Collider().SetEnabled(false); }, 0.0f, true},
        {"deactivated", [](auto& t) { t.chunk->SetActive(false); }, 0.0f, true},
        {"parent deactivated", [](auto& t) { t.parent->SetActive(false); }, 0.0f, true},
        {"destroyed", [](auto& t) { Destroy(t.chunk); }, 0.0f, false},
    };
    for (bool sameFrame : {false, true}) {
        for (const Case& c : cases) {
            if (sameFrame && !c.sameFrame) continue;
            SCOPED_TRACE(std::string(c.name) + (sameFrame ? ", in the same frame" : ""));
            TearDown();
            SetUp();
            ASSERT_FLOAT_EQ(FloorTop(), 1.0f);
            Step(1, 0.005f);  // a later frame, without a physics step
            if (sameFrame) {
                ASSERT_FLOAT_EQ(FloorTop(), 1.0f);
            }
            c.change(*this);
            if (!sameFrame) Step(1, 0.005f);
            EXPECT_FLOAT_EQ(FloorTop(), c.top);
            StepFixed(2);
            EXPECT_FLOAT_EQ(FloorTop(), c.top) << "after physics steps";
        }
    }
}

// Switched off and on again, or moved away and back, in later frames: each state is seen.
TEST_F(ColliderChangeTest, ChangesInLaterFramesAreSeenOneAfterAnother) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Collider().SetEnabled(i % 2 == 1);
        chunk->transform().SetPosition(origin + Vector3{0, static_cast<float>(i), 0});
        Step(1, 0.005f);
        EXPECT_FLOAT_EQ(FloorTop(), i % 2 == 1 ? 1.0f + i : 0.0f);
    }
}

// More moves in one frame than the transforms' list holds: the chunk's move, past the end of
// the list, is seen all the same.
TEST_F(ColliderChangeTest, AMoveBeyondWhatTheListOfMovesHoldsIsSeen) {
    for (bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame ? "in the same frame" : "in the next frame");
        TearDown();
        SetUp();
        ASSERT_FLOAT_EQ(FloorTop(), 1.0f);
        for (int i = 0; i < 10000; ++i)
            GameObject::Create("mover")->transform().SetPosition({0, -100.0f - i, 0});
        chunk->transform().SetPosition(origin + Vector3{0, 2, 0});
        if (!sameFrame) Step(1, 0.005f);
        EXPECT_FLOAT_EQ(FloorTop(), 3.0f);
        chunk->transform().SetPosition(origin);
        EXPECT_FLOAT_EQ(FloorTop(), 1.0f) << "and the next move after it";
    }
}

// Chunks come and go in any order; what is left still has every change seen, the edit of a
// mesh in place (which only a glance at each collider finds) included.
TEST_F(ColliderChangeTest, ChunksLeftAfterOthersWentHaveTheirChangesSeen) {
    std::vector<GameObject*> chunks{chunk};
    for (int i = 1; i < 5; ++i)
        chunks.push_back(MakeChunk(Floor(1), origin + Vector3{10.0f * i, 0, 0}));
    StepFixed();
    DestroyImmediate(chunks[0]);
    Destroy(chunks[2]);
    Step(1, 0.005f);
    auto topAt = [&](int i) {
        RaycastHit hit;
        Vector3 from = At(1.5f + 10.0f * i, 10, 1.5f);
        return Physics::Raycast(from, Vector3::down(), hit, 20.0f) ? hit.point.y : 0.0f;
    };
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        MeshPtr taller = BlockMesh(Floor(2 + i));
        MeshPtr mesh = chunks[static_cast<size_t>(i)]->GetComponent<MeshCollider>()->sharedMesh();
        mesh->SetVertices(taller->vertices());
        mesh->SetTriangles(taller->triangles());
        Step(1, 0.005f);
        EXPECT_FLOAT_EQ(topAt(i), 2.0f + i);
    }
    EXPECT_FLOAT_EQ(topAt(0), 0.0f);
    EXPECT_FLOAT_EQ(topAt(2), 0.0f);
    EXPECT_EQ(world->colliderCount(), 3);
    // The world's list of mesh colliders closed up around the ones that went.
    const auto& listed = world->impl().meshes;
    ASSERT_EQ(listed.size(), 3u);
    for (int i : {1, 3, 4}) {
        const Collider::Entry* e =
            chunks[static_cast<size_t>(i)]->GetComponent<MeshCollider>()->entry();
        ASSERT_LT(e->slot, listed.size());
        EXPECT_EQ(listed[e->slot].entry, e);
    }
}

// Objects moved and then destroyed before the physics looked: what it finds on the list of
// moves is only what is still there.
TEST_F(ColliderChangeTest, ObjectsMovedThenDestroyedLeaveNothingBehind) {
    for (int i = 0; i < 20; ++i) {
        GameObject* box = MakeBox(At(1.5f, 5, 1.5f), {1, 1, 1});
        box->transform().SetPosition(At(1.5f, 6, 1.5f));
        GameObject* child = GameObject::Create("child", &box->transform());
        child->transform().SetLocalPosition({0, 1, 0});
        if (i % 2) {
            DestroyImmediate(box);
        } else {
            Destroy(box);
        }
    }
    Step(1, 0.005f);
    chunk->transform().SetPosition(origin + Vector3{0, 2, 0});
    Step(1, 0.005f);
    EXPECT_FLOAT_EQ(FloorTop(), 3.0f);
    EXPECT_EQ(world->colliderCount(), 1);
}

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
