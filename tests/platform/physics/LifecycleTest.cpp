/*
 * Drives the physics world through changes in the life of its objects: scene loads, switching off,
 * destruction, reparenting, copying and mesh edits. The tests share the fixture's engine and
 * world, change objects through the public component calls, step fixed time, then judge the result
 * by raycasts, collider and body counts, or the height at which something rests. Expected heights
 * follow from the shapes, so changing a size or start position means reworking the numbers below
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

using LifecycleTest = PhysicsTest;

TEST_F(LifecycleTest, SceneChangeLeavesNothingOfTheOldSceneInTheWorld) {
    SceneManager::RegisterScene("full", [](Scene&) {
        Cells cells;
        AddBox(cells, 0, 0, 0, 7, 0, 7);
        GameObject* chunk = GameObject::Create("chunk");
        chunk->AddComponent<MeshCollider>()->SetMesh(BlockMesh(cells));
        for (int i = 0; i < 3; ++i) {
            GameObject* rock = GameObject::Create("rock");
            rock->transform().SetPosition({1.0f + 2 * i, 3, 1});
            rock->AddComponent<BoxCollider>();
            rock->AddComponent<Rigidbody>();
        }
        GameObject* npc = GameObject::Create("npc");
        npc->transform().SetPosition({4, 3, 4});
        npc->AddComponent<CharacterController>();
        npc->AddComponent<Rigidbody>()->isKinematic = true;
    });
    SceneManager::RegisterScene("empty", [](Scene&) {});
    GameObject* keeper = MakeBox({50, 0, 50}, {1, 1, 1});
    // Must come before the first load, since the keeper has to outlive both scene changes.
    DontDestroyOnLoad(keeper);
    engine->LoadSceneNow("full");
    StepFixed(20);
    // Keeper, chunk, three rocks and the npc's controller make 6 colliders. The bodies are the
    // three rocks and the npc, so a kinematic body counts too, while the keeper has none.
    EXPECT_EQ(world->colliderCount(), 1 + 1 + 3 + 1);
    EXPECT_EQ(world->bodyCount(), 4);
    engine->LoadSceneNow("empty");
    EXPECT_EQ(world->colliderCount(), 1);
    EXPECT_EQ(world->bodyCount(), 0);
    EXPECT_EQ(world->simulationObjectCount(), 1);
    EXPECT_TRUE(Physics::Raycast({50, 5, 50}, Vector3::down(), 10.0f));
    // Nothing is checked after these steps; they only have to run with the old scene's objects
    // gone.
    StepFixed(5);
}

TEST_F(LifecycleTest, SwitchedOffOrDeactivatedCollidersAreNotThere) {
    GameObject* floor = MakeBox({0, -0.5f, 0}, {10, 1, 10});
    auto* box = floor->GetComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    floor->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    // The floor spans x from -5 to 5, so it would catch this rock if it were active. In 60 steps
    // of 0.02 s free fall covers about 7 units, far past the -1 checked below.
    GameObject* rock = MakeBody({3, 2, 0}, {1, 1, 1});
    StepFixed(60);
    EXPECT_LT(rock->transform().position().y, -1.0f);  // fell through the missing floor
    floor->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    Destroy(box);
    StepFixed();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f));
    // The one collider left is the fallen rock's.
    EXPECT_EQ(world->colliderCount(), 1);
}

TEST_F(LifecycleTest, WorldAddedAfterTheObjectsTakesThemIn) {
    engine.reset();
    engine = std::make_unique<Engine>();  // a fresh engine without physics
    MakeBox({0, -0.5f, 0}, {10, 1, 10});
    GameObject* rock = MakeBody({0, 3, 0}, {1, 1, 1});
    // Floor and rock already exist here, so the world has to pick up components that were added
    // before it.
    engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    StepFixed(100);
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.02f);
    // Asks the engine for its world, because the fixture's pointer was not set from this new
    // engine.
    EXPECT_EQ(engine->GetSubsystem<PhysicsWorld>()->colliderCount(), 2);
}

TEST_F(LifecycleTest, TimeScaleSetsHowManyStepsRun) {
    GameObject* rock = MakeBody({0, 100, 0}, {1, 1, 1});
    Time::timeScale = 0.0f;
    StepFixed(20);
    // Exact equality is meant: at scale 0 not a single step may move the rock.
    EXPECT_EQ(rock->transform().position().y, 100.0f);
    Time::timeScale = 0.5f;
    StepFixed(20);  // ten steps
    // Half of 20 is ten steps, giving -1.962. A larger speed would mean the time spent paused had
    // been made up afterwards.
    EXPECT_NEAR(rock->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.02f * 10, 1e-4f);
}

TEST_F(LifecycleTest, ColliderParentedUnderABodyMovesWithItAndStaysWhenLetGo) {
    GameObject* rock = MakeBody({0, 10, 0}, {1, 1, 1});
    GameObject* flag = MakeBox({3, 10, 0}, {1, 1, 1});
    // The flag has no body of its own, so its collider joins the rock's body and falls with it, 3
    // units to the side.
    flag->transform().SetParent(&rock->transform());
    StepFixed(40);
    float y = rock->transform().position().y;
    EXPECT_LT(y, 8.0f);
    EXPECT_NEAR(flag->transform().position().y, y, 1e-5f);
    EXPECT_EQ(flag->GetComponent<BoxCollider>()->attachedRigidbody(),
              rock->GetComponent<Rigidbody>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
    flag->transform().SetParent(nullptr);
    StepFixed(25);
    // The rock goes on falling, but y was taken before the release, so the flag must still be at
    // that height.
    EXPECT_NEAR(flag->transform().position().y, y, 1e-5f);
    EXPECT_EQ(flag->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
}

// A crowd moves one after another within a frame, each move a query: every query sees the
// others where they are by then, turned or not, and a capsule tipped over inside its body
// lies the new way.
TEST_F(LifecycleTest, QueriesBetweenMovesOfOneFrameSeeEveryCapsuleWhereItIsNow) {
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("walker");
        go->transform().SetPosition({4.0f * i, 1, 0});
        go->AddComponent<CharacterController>();
        go->AddComponent<Rigidbody>()->isKinematic = true;
        crowd.push_back(go);
    }
    GameObject* log = GameObject::Create("log");
    log->transform().SetPosition({20, 1, 0});
    log->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* core = GameObject::Create("core", &log->transform());
    auto* capsule = core->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 2.0f;
    StepFixed();
    // Later moves happen without another step, so anything the world worked out for this query
    // must not be reused for them.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20.0f));  // the frame's first look
    RaycastHit hit;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        float x = 4.0f * i;
        crowd[i]->transform().SetPositionAndRotation({x, 1, 3},
                                                     Quaternion::Euler({0, 30.0f + 50.0f * i, 0}));
        // The walker now covers z from 2.5 to 3.5, so its old place at z 0 must be empty.
        EXPECT_FALSE(Physics::Raycast({x, 10, 0}, Vector3::down(), 20.0f));
        ASSERT_TRUE(Physics::Raycast({x, 1, -5}, Vector3::forward(), hit, 20.0f));
        EXPECT_EQ(hit.collider, crowd[i]->GetComponent<CharacterController>());
        EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);
        ASSERT_TRUE(Physics::Raycast({x, 10, 3}, Vector3::down(), hit, 20.0f));
        EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);  // still upright
    }
    // Upright, the capsule reaches only x 20.2. Lying along x it spans 19 to 21, with its top at 1
    // + 0.2 = 1.2.
    EXPECT_FALSE(Physics::Raycast({20.8f, 10, 0}, Vector3::down(), 20.0f));
    core->transform().SetLocalEulerAngles({0, 0, 90});  // along x now
    ASSERT_TRUE(Physics::Raycast({20.8f, 10, 0}, Vector3::down(), hit, 20.0f));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 1.2f, 1e-3f);
    // Turned about its own axis it stays where it lies.
    core->transform().SetLocalEulerAngles({40, 0, 90});
    ASSERT_TRUE(Physics::Raycast({20.8f, 10, 0}, Vector3::down(), hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 1.2f, 1e-3f);
    // Lying along x, the capsule covers z only from -0.2 to 0.2, so this ray passes beside it.
    EXPECT_FALSE(Physics::Raycast({20, 10, 0.5f}, Vector3::down(), 20.0f));
}

TEST_F(LifecycleTest, CopiesCarryTheirCollidersAndBodies) {
    Template rockTemplate("rock", [](GameObject& root) {
        root.AddComponent<BoxCollider>()->size = {1, 1, 1};
        root.AddComponent<Rigidbody>()->mass = 3.0f;
    });
    MakeBox({0, -0.5f, 0}, {20, 1, 20});
    GameObject* a = Instantiate(rockTemplate, {-2, 2, 0}, Quaternion::identity());
    // Copied from the live object a, not from the template, so mass 3 has to come across from a's
    // own body.
    GameObject* b = Instantiate(*a, {2, 4, 0}, Quaternion::identity());
    StepFixed(100);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(b->GetComponent<Rigidbody>()->mass, 3.0f);
    // Only a and b count: the template puts no body of its own into the world.
    EXPECT_EQ(world->bodyCount(), 2);
}

TEST_F(LifecycleTest, EditingTheChunkUnderASleepingBodyWakesIt) {
    Cells cells;
    AddBox(cells, 0, 0, 0, 7, 0, 7);
    cells.insert({3, 1, 3});
    GameObject* chunk = MakeChunk(cells);
    GameObject* crate = MakeBody({3.5f, 2.5f, 3.5f}, {0.8f, 0.8f, 0.8f});
    auto* rb = crate->GetComponent<Rigidbody>();
    // Stops as soon as the crate sleeps; the limit of 400 keeps a crate that never settles from
    // hanging the test.
    for (int i = 0; i < 400 && !rb->IsSleeping(); ++i) StepFixed();
    ASSERT_TRUE(rb->IsSleeping());
    // The single block's top is at y 2 and the crate's half height is 0.4.
    EXPECT_NEAR(crate->transform().position().y, 2.4f, 0.02f);
    cells.erase({3, 1, 3});  // the block under the crate is dug out
    // Erasing the cell changes only the local set; the collider learns of it through the new mesh.
    chunk->GetComponent<MeshCollider>()->SetMesh(BlockMesh(cells));
    StepFixed(60);
    // One block lower, on the layer whose top is at y 1. A crate still asleep would hang at 2.4.
    EXPECT_NEAR(crate->transform().position().y, 1.4f, 0.02f);
}

}  // namespace
}  // namespace by::test
