#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

constexpr float kDt = 0.02f;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
    GameObject* go = MakeBody({0, 10, 0}, {1, 1, 1});
    auto* rb = go->GetComponent<Rigidbody>();
    StepFixed(50);
    // Each step adds g dt to the velocity, then moves by the new velocity: after n steps
    // y = y0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 10.0f - 9.81f * kDt * kDt * 50 * 51 / 2, 1e-4f);
    EXPECT_NEAR(go->transform().position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityOffKeepsItHoveringAndTheWorldGravityIsUsed) {
    GameObject* hover = MakeBody({0, 10, 0}, {1, 1, 1});
    hover->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* sideways = MakeBody({5, 10, 0}, {1, 1, 1});
    Physics::gravity = {2, 0, 0};
    StepFixed(50);
    Physics::gravity = {0, -9.81f, 0};
    EXPECT_EQ(hover->transform().position(), Vector3(0, 10, 0));
    EXPECT_NEAR(sideways->GetComponent<Rigidbody>()->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(sideways->transform().position().y, 10.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ForceModesTable) {
    struct Case {
        ForceMode mode;
        float mass;
        float now;        // velocity change before any step
        float afterStep;  // after one step
    };
    // A push of 10 along x on a body of mass 2, one step of 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 0.0f, 10.0f * kDt / 2.0f},
        {ForceMode::Acceleration, 2.0f, 0.0f, 10.0f * kDt},
        {ForceMode::Impulse, 2.0f, 10.0f / 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* go = MakeBody({0, 50, 0}, {1, 1, 1}, c.mass);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->useGravity = false;
        StepFixed();
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.now, 1e-5f);
        StepFixed();
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-5f);
        // A force acts during one step only.
        StepFixed();
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-5f);
        Destroy(go);
        StepFixed();
    }
}

TEST_F(RigidbodyTest, ForceOffTheCentreTurnsIt) {
    GameObject* go = MakeBody({0, 50, 0}, {1, 1, 1}, 1.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    StepFixed();
    // 10 along z at the top face's centre: torque r x F = (0, 0.5, 0) x (0, 0, 10) = (5, 0, 0)
    // on a unit cube of mass 1 (inertia 1/6), for one step.
    rb->AddForceAtPosition({0, 0, 10}, {0, 50.5f, 0});
    StepFixed();
    EXPECT_NEAR(rb->velocity().z, 10.0f * kDt, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().x, 5.0f * 6.0f * kDt, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-6f);
    StepFixed(9);
    // Turning about +x at 0.6 rad/s for ten steps tips the top toward +z.
    EXPECT_NEAR(Quaternion::Angle(go->transform().rotation(), Quaternion::identity()),
                0.6f * 10 * kDt * 57.29578f, 0.05f);
    EXPECT_GT((go->transform().rotation() * Vector3::up()).z, 0.0f);
}

TEST_F(RigidbodyTest, ImpulseAtAPointActsAtOnce) {
    GameObject* go = MakeBody({0, 50, 0}, {1, 1, 1}, 1.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->AddForceAtPosition({0, 0, 1}, {0, 50.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.5f * 6.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenAsked) {
    MakeBox({0, -0.5f, 0}, {10, 1, 10});
    GameObject* go = MakeBody({0, 1, 0}, {1, 1, 1});
    auto* rb = go->GetComponent<Rigidbody>();
    StepFixed(10);
    EXPECT_FALSE(rb->IsSleeping());
    int steps = 0;
    while (!rb->IsSleeping() && steps < 500) {
        StepFixed();
        ++steps;
    }
    ASSERT_TRUE(rb->IsSleeping());
    EXPECT_GT(steps, 50);  // it rests a while first
    EXPECT_NEAR(go->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    StepFixed();
    EXPECT_FALSE(rb->IsSleeping());
    // A force wakes it too.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 100});
    EXPECT_FALSE(rb->IsSleeping());
    StepFixed();
    EXPECT_GT(rb->velocity().z, 0.0f);
}

// Counts OnCollisionEnter and keeps what the last one said.
class Bumps : public Component {
  public:
    int count = 0;
    Collision last;
    void OnCollisionEnter(const Collision& c) override {
        ++count;
        last = c;
    }
};

TEST_F(RigidbodyTest, CollisionEnterOnceForBothSidesWithTheOthersTag) {
    GameObject* ground = MakeBox({0, -0.5f, 0}, {10, 1, 10}, false, "Ground");
    GameObject* rock = MakeBody({0, 3, 0}, {1, 1, 1});
    rock->SetTag("Rock");
    auto* onRock = rock->AddComponent<Bumps>();
    auto* onGround = ground->AddComponent<Bumps>();
    StepFixed(150);  // falls, lands, settles
    ASSERT_EQ(onRock->count, 1);
    EXPECT_EQ(onGround->count, 1);
    EXPECT_TRUE(onRock->last.gameObject->CompareTag("Ground"));
    EXPECT_EQ(onRock->last.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(onRock->last.rigidbody, nullptr);
    EXPECT_TRUE(onGround->last.gameObject->CompareTag("Rock"));
    EXPECT_EQ(onGround->last.rigidbody, rock->GetComponent<Rigidbody>());
    // It fell 2.5 units: it met the ground at about sqrt(2 g 2.5) = 7 units per second.
    EXPECT_NEAR(onRock->last.relativeVelocity.y, 7.0f, 0.2f);
    EXPECT_NEAR(onGround->last.relativeVelocity.y, -7.0f, 0.2f);
    ASSERT_GT(onRock->last.contactCount(), 0);
    const ContactPoint& p = onRock->last.GetContact(0);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // toward the rock
    EXPECT_NEAR(p.point.y, 0.0f, 0.1f);    // within the step's penetration
    EXPECT_EQ(p.thisCollider, rock->GetComponent<BoxCollider>());
    EXPECT_NEAR(onGround->last.GetContact(0).normal.y, -1.0f, 1e-3f);
    // Lifted off and dropped again: a new contact.
    rock->transform().SetPosition({0, 3, 0});
    StepFixed(100);
    EXPECT_EQ(onRock->count, 2);
}

TEST_F(RigidbodyTest, BodyOfSeveralCollidersActsAsOneAroundTheirCentre) {
    GameObject* go = GameObject::Create("dumbbell");
    go->transform().SetPosition({0, 20, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* a = go->AddComponent<SphereCollider>();
    a->center = {2, 0, 0};
    GameObject* child = GameObject::Create("end", &go->transform());
    child->transform().SetLocalPosition({4, 0, 0});
    child->AddComponent<SphereCollider>();
    StepFixed();
    // Two equal spheres at x = 2 and x = 4 from the origin: the centre of mass is at x = 3.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3.0f, 1e-5f);
    // Pushing there moves it without turning it.
    rb->AddForceAtPosition({0, 0, 5}, {3, 20, 0}, ForceMode::Impulse);
    StepFixed(10);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(go->transform().position().z, 5.0f * 10 * kDt, 1e-4f);
    // The child collider moves with the body: a ray finds it where the body took it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 30, go->transform().position().z}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, child->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.gameObject(), go);
}

TEST_F(RigidbodyTest, BladesMovedByTheirTransformShoveBodiesAhead) {
    // A kinematic body, and a plain collider without a body: both moved by their transform,
    // as the bulldozer is.
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody);
        TearDown();
        SetUp();
        MakeBox({0, -0.5f, 0}, {40, 1, 40});
        GameObject* blade =
            withBody ? MakeBody({0, 1, 0}, {1, 2, 4}) : MakeBox({0, 1, 0}, {1, 2, 4});
        if (withBody) blade->GetComponent<Rigidbody>()->isKinematic = true;
        GameObject* rock = MakeBody({2, 0.5f, 0}, {1, 1, 1});
        StepFixed(20);
        EXPECT_NEAR(blade->transform().position().y, 1.0f, 1e-6f);  // no gravity on it
        for (int i = 0; i < 50; ++i) {
            blade->transform().Translate({4 * kDt, 0, 0}, Space::World);
            StepFixed();
        }
        EXPECT_NEAR(blade->transform().position().x, 4.0f, 1e-4f);
        EXPECT_GT(rock->transform().position().x, 4.9f);  // pushed ahead of the blade
        EXPECT_LT(rock->transform().position().x, 6.0f);  // not flung
    }
}

TEST_F(RigidbodyTest, MovedTransformTeleportsTheBody) {
    GameObject* go = MakeBody({0, 10, 0}, {1, 1, 1});
    auto* rb = go->GetComponent<Rigidbody>();
    StepFixed(10);
    Vector3 v = rb->velocity();
    go->transform().SetPosition({5, 100, 5});
    StepFixed();
    EXPECT_NEAR(go->transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(go->transform().position().y, 100.0f + (v.y - 9.81f * kDt) * kDt, 1e-4f);
}

}  // namespace
}  // namespace by::test
