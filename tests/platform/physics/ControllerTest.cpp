#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

// Moves its controller on every fixed step the way the first-person controller does: a
// walking velocity, gravity while airborne, a small downward push while grounded, and a jump
// when asked. Keeps the flags of every move and the hits it is told about.
class Walker : public Component {
  public:
    Vector3 walk;
    float jumpSpeed = 0.0f;
    bool jump = false;
    std::vector<CollisionFlags> flags;
    std::vector<ControllerColliderHit> hits;
    float vy = 0.0f;

    void FixedUpdate() override {
        auto* cc = gameObject().GetComponent<CharacterController>();
        float dt = Time::deltaTime;
        if (cc->isGrounded()) {
            vy = -1.0f;
            if (jump) {
                vy = jumpSpeed;
                jump = false;
            }
        } else {
            vy += Physics::gravity.y * dt;
        }
        flags.push_back(cc->Move(Vector3{walk.x, vy, walk.z} * dt));
        if (HasFlag(flags.back(), CollisionFlags::Above) && vy > 0.0f) vy = 0.0f;
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }

    bool Saw(CollisionFlags f) const {
        for (CollisionFlags x : flags)
            if (HasFlag(x, f)) return true;
        return false;
    }
};

// An 8 x 8 floor of blocks with its top at y = 2, as a chunk mesh. A controller of the
// default size (radius 0.5, height 2, skin 0.08) rests with its centre at 2 + 0.08 + 1.
class ControllerTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        AddBox(cells, 0, 0, 0, 15, 1, 15);
    }
    void Build() { chunk = MakeChunk(cells); }

    GameObject* MakePlayer(Vector3 pos) {
        GameObject* go = GameObject::Create("player");
        go->transform().SetPosition(pos);
        cc = go->AddComponent<CharacterController>();
        walker = go->AddComponent<Walker>();
        return go;
    }

    static constexpr float kRestY = 3.08f;
    Cells cells;
    GameObject* chunk = nullptr;
    CharacterController* cc = nullptr;
    Walker* walker = nullptr;
};

TEST_F(ControllerTest, DroppedOntoTheFloorLandsIsGroundedAndStandsStill) {
    Build();
    GameObject* player = MakePlayer({4, 6, 4});
    StepFixed(100);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(walker->flags.back(), CollisionFlags::Below);
    EXPECT_NEAR(player->transform().position().y, kRestY, 3e-3f);
    Vector3 rest = player->transform().position();
    StepFixed(50);
    EXPECT_LT((player->transform().position() - rest).magnitude(), 1e-4f);
    EXPECT_LT(cc->velocity().magnitude(), 1e-2f);
    ASSERT_FALSE(walker->hits.empty());
    const ControllerColliderHit& ground = walker->hits.back();
    EXPECT_EQ(ground.gameObject, chunk);
    EXPECT_EQ(ground.rigidbody, nullptr);
    EXPECT_EQ(ground.moveDirection, Vector3::down());
    EXPECT_NEAR(ground.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(ground.point.y, 2.0f, 1e-3f);
}

TEST_F(ControllerTest, WalkingIntoAOneBlockWallSlidesAlongItAndCannotClimbIt) {
    AddBox(cells, 8, 2, 0, 8, 2, 15);  // a wall one block high along z at x = 8
    Build();
    GameObject* player = MakePlayer({5, kRestY, 2});
    walker->walk = Vector3{3, 0, 3};  // diagonally into the wall
    StepFixed(100);
    Vector3 p = player->transform().position();
    EXPECT_NEAR(p.x, 8.0f - 0.5f - 0.08f, 3e-3f);
    EXPECT_GT(p.z, 2.0f + 3.0f * 1.5f);  // kept its speed along the wall
    EXPECT_NEAR(p.y, kRestY, 3e-3f);
    EXPECT_TRUE(HasFlag(walker->flags.back(), CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(walker->flags.back(), CollisionFlags::Below));
    // Straight at it: stays put in front of it.
    walker->walk = Vector3{4, 0, 0};
    StepFixed(50);
    EXPECT_NEAR(player->transform().position().x, 8.0f - 0.58f, 3e-3f);
    EXPECT_NEAR(player->transform().position().y, kRestY, 3e-3f);
}

TEST_F(ControllerTest, LedgesUpToTheStepOffsetAreClimbedHigherOnesStopIt) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.15f, true}, Case{0.28f, true}, Case{0.35f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.height);
        TearDown();
        SetUp();
        Build();
        MakeBox({10, 2 + c.height / 2, 8}, {4, c.height, 16});  // ledge from x = 8 to 12
        GameObject* player = MakePlayer({5, kRestY, 8});
        walker->walk = Vector3{3, 0, 0};
        StepFixed(100);
        Vector3 p = player->transform().position();
        if (c.climbs) {
            EXPECT_GT(p.x, 9.0f);
            EXPECT_NEAR(p.y, kRestY + c.height, 5e-3f);
        } else {
            // Stopped in front of it (its rounded foot meets a low ledge's edge a little
            // before its side would meet the face).
            EXPECT_LT(p.x, 8.0f - 0.45f);
            EXPECT_GT(p.x, 8.0f - 0.58f - 3e-3f);
            EXPECT_NEAR(p.y, kRestY, 3e-3f);
            EXPECT_TRUE(HasFlag(walker->flags.back(), CollisionFlags::Sides));
        }
    }
}

// A block put where the capsule stands (or the capsule set down into one): the next move
// pushes it out sideways until its core clears the face, however deep it was.
TEST_F(ControllerTest, ACapsuleSunkIntoAWallIsPushedOutOfIt) {
    for (float depth : {0.05f, 0.2f, 0.45f}) {
        SCOPED_TRACE(depth);
        TearDown();
        SetUp();
        AddBox(cells, 8, 2, 0, 8, 4, 15);  // a wall three blocks high at x = 8
        Build();
        GameObject* player = MakePlayer({8.0f - 0.5f + depth, kRestY, 4});
        StepFixed(3);
        Vector3 p = player->transform().position();
        EXPECT_LT(p.x, 7.5f + 1e-3f);
        EXPECT_GT(p.x, 7.5f - 0.08f - 3e-3f);  // no farther than a skin past the face
        EXPECT_NEAR(p.y, kRestY, 3e-3f);
    }
}

// One long move meets what stands near its far end, in every direction it can go: a wall
// and a ceiling of their own, far from where the move starts.
TEST_F(ControllerTest, ALongSingleMoveStopsAtWhatIsFarAlongIt) {
    Build();
    MakeBox({12.5f, 5, 8}, {1, 6, 16});  // a wall with its face at x = 12
    MakeBox({8, 9.5f, 8}, {16, 1, 16});  // a ceiling with its underside at y = 9
    struct Case {
        const char* name;
        Vector3 motion;
        float Vector3::*axis;
        float want;
    };
    const Case cases[] = {
        {"sideways", {8, 0, 0}, &Vector3::x, 12.0f - 0.58f},
        {"up", {0, 8, 0}, &Vector3::y, 9.0f - 1.08f},
        {"down from the ceiling", {0, -8, 0}, &Vector3::y, kRestY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 from = c.motion.y < 0 ? Vector3{6, 7.9f, 4} : Vector3{6, kRestY, 4};
        GameObject* player = MakePlayer(from);
        StepFixed();  // taken into the world
        player->transform().SetPosition(from);
        cc->Move(c.motion);
        EXPECT_NEAR(player->transform().position().*c.axis, c.want, 3e-3f);
        DestroyImmediate(player);
    }
}

TEST_F(ControllerTest, JumpUnderALowCeilingReportsAbove) {
    AddBox(cells, 3, 5, 3, 5, 5, 5);  // ceiling block, bottom face at y = 5
    Build();
    GameObject* player = MakePlayer({4.5f, kRestY, 4.5f});
    StepFixed(5);
    ASSERT_TRUE(cc->isGrounded());
    EXPECT_FALSE(walker->Saw(CollisionFlags::Above));
    walker->jumpSpeed = 6.0f;
    walker->jump = true;
    float top = 0.0f;
    for (int i = 0; i < 40; ++i) {
        StepFixed();
        top = std::max(top, player->transform().position().y + 1.0f);
    }
    EXPECT_TRUE(walker->Saw(CollisionFlags::Above));
    EXPECT_NEAR(top, 5.0f - 0.08f, 3e-3f);  // the head stopped a skin below the ceiling
    EXPECT_TRUE(cc->isGrounded());          // and it came back down
}

TEST_F(ControllerTest, HitsOnABodyNameItAndDoNotPushIt) {
    Build();
    GameObject* crate = MakeBody({8, 2.5f, 4}, {1, 1, 1}, 1.0f);
    StepFixed(50);  // the crate settles
    Vector3 crateRest = crate->transform().position();
    GameObject* player = MakePlayer({5, kRestY, 4});
    walker->walk = Vector3{3, 0, 0};
    StepFixed(60);
    EXPECT_NEAR(player->transform().position().x, 7.5f - 0.58f, 3e-3f);
    EXPECT_LT((crate->transform().position() - crateRest).magnitude(), 2e-3f);
    const ControllerColliderHit* side = nullptr;
    for (const auto& h : walker->hits)
        if (h.gameObject == crate) side = &h;
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->controller, cc);
    EXPECT_EQ(side->collider, crate->GetComponent<BoxCollider>());
    EXPECT_EQ(side->rigidbody, crate->GetComponent<Rigidbody>());
    EXPECT_EQ(side->transform, &crate->transform());
    EXPECT_EQ(side->moveDirection, Vector3::right());
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(side->point.x, 7.5f, 2e-3f);
    EXPECT_EQ(walker->flags.back(), CollisionFlags::Sides | CollisionFlags::Below);
}

// Walkers meet walkers: a capsule standing alone, or carried by a kinematic body as the
// wandering characters' are, stops the one walking into it a skin short and is named by its hit.
TEST_F(ControllerTest, WalkingIntoAnotherCharacterStopsASkinShortAndNamesIt) {
    for (bool carried : {false, true}) {
        SCOPED_TRACE(carried);
        TearDown();
        SetUp();
        Build();
        GameObject* other = GameObject::Create("other");
        other->transform().SetPosition({8, kRestY, 4.2f});
        auto* otherCapsule = other->AddComponent<CharacterController>();
        if (carried) other->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* player = MakePlayer({5, kRestY, 4});
        walker->walk = Vector3{3, 0, 0};
        StepFixed(60);
        Vector3 p = player->transform().position();
        // Centres a capsule's width plus the skin apart, the walker slid round a little.
        Vector3 apart = other->transform().position() - p;
        apart.y = 0.0f;
        EXPECT_NEAR(apart.magnitude(), 1.0f + 0.08f, 3e-3f);
        EXPECT_LT(p.x, 8.0f);
        EXPECT_NEAR(other->transform().position().x, 8.0f, 1e-5f);
        const ControllerColliderHit* met = nullptr;  // the first meeting
        for (const auto& h : walker->hits)
            if (!met && h.collider == otherCapsule) met = &h;
        ASSERT_NE(met, nullptr);
        EXPECT_EQ(met->gameObject, other);
        EXPECT_LT(met->normal.x, -0.95f);
        Vector3 fromAxis = met->point - other->transform().position();
        fromAxis.y = 0.0f;
        EXPECT_NEAR(fromAxis.magnitude(), 0.5f, 3e-3f);  // on its side
        EXPECT_TRUE(walker->Saw(CollisionFlags::Sides));
    }
}

// Pushes what its controller runs into by a tenth of the controller's velocity, at the
// contact point.
class Pusher : public Component {
  public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (hit.rigidbody && !hit.rigidbody->isKinematic)
            hit.rigidbody->AddForceAtPosition(hit.controller->velocity() * 0.1f, hit.point,
                                              ForceMode::Impulse);
    }
};

TEST_F(ControllerTest, APerHitCallbackCanPushTheBody) {
    Build();
    GameObject* crate = MakeBody({8, 2.5f, 4}, {1, 1, 1}, 1.0f);
    StepFixed(50);
    GameObject* player = MakePlayer({5, kRestY, 4});
    player->AddComponent<Pusher>();
    walker->walk = Vector3{3, 0, 0};
    StepFixed(100);
    // A nudge: friction soon stops each push, and the walker follows up.
    EXPECT_GT(crate->transform().position().x, 8.03f);
    EXPECT_NEAR(crate->transform().position().z, 4.0f, 5e-3f);
}

TEST_F(ControllerTest, VelocityIsTheLastMoveOverItsTime) {
    Build();
    GameObject* player = MakePlayer({4, kRestY, 4});
    StepFixed(5);
    walker->walk = Vector3{2, 0, -1};
    StepFixed(3);
    EXPECT_NEAR(cc->velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(cc->velocity().z, -1.0f, 1e-3f);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 1e-2f);
    (void)player;
}

TEST_F(ControllerTest, MovesThatAreNotFiniteAreRefusedAndToldOnce) {
    Build();
    GameObject* player = MakePlayer({4, kRestY, 4});
    StepFixed(5);
    const Vector3 before = player->transform().position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Debug::ClearCaptured();
    for (Vector3 bad : {Vector3{nan, 0, 0}, Vector3{0, inf, 0}, Vector3{0, 0, -inf},
                        Vector3{3.0e38f, 0, 0} * 10.0f}) {
        cc->Move(bad);
        EXPECT_EQ(player->transform().position(), before);
        EXPECT_EQ(cc->velocity(), Vector3::zero());
    }
    EXPECT_EQ(Debug::Count("character controller: refused a move that is not finite"), 1);
    // A good move afterwards still goes.
    cc->Move({1, 0, 0});
    EXPECT_NEAR(player->transform().position().x, before.x + 1.0f, 1e-3f);
}

// Moves its controller with SimpleMove every frame.
class Wanderer : public Component {
  public:
    Vector3 speed;
    bool grounded = false;
    void Update() override {
        grounded = gameObject().GetComponent<CharacterController>()->SimpleMove(speed);
    }
};

TEST_F(ControllerTest, SimpleMoveFallsUnderGravityAndThenWalks) {
    Build();
    GameObject* npc = GameObject::Create("npc");
    npc->transform().SetPosition({4, 5, 4});
    auto* ccNpc = npc->AddComponent<CharacterController>();
    auto* w = npc->AddComponent<Wanderer>();
    w->speed = {1, 0, 0};
    // Half a second of free fall from rest covers about g t^2 / 2 = 1.23.
    Step(30, 1.0f / 60.0f);
    EXPECT_FALSE(w->grounded);
    EXPECT_NEAR(npc->transform().position().y, 5.0f - 1.226f, 0.05f);
    Step(30, 1.0f / 60.0f);
    ASSERT_TRUE(w->grounded);
    EXPECT_NEAR(npc->transform().position().y, kRestY, 3e-3f);
    float x = npc->transform().position().x;
    Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(npc->transform().position().x - x, 1.0f, 1e-3f);
    EXPECT_NEAR(ccNpc->velocity().magnitude(), 1.0f, 1e-2f);
    EXPECT_TRUE(w->grounded);
}

TEST_F(ControllerTest, RaisedCentreLiftsTheObjectAndLoweredItFallsBack) {
    Build();
    GameObject* player = MakePlayer({4, kRestY, 4});
    StepFixed(5);
    cc->center = {0, -0.78f, 0};
    StepFixed(5);
    EXPECT_NEAR(player->transform().position().y, kRestY + 0.78f, 5e-3f);
    EXPECT_TRUE(cc->isGrounded());
    cc->center = Vector3::zero();
    StepFixed(50);
    EXPECT_NEAR(player->transform().position().y, kRestY, 3e-3f);
}

TEST_F(ControllerTest, SwitchedOffItDoesNotMoveOrCollide) {
    Build();
    GameObject* player = MakePlayer({4, kRestY, 4});
    StepFixed(5);
    cc->SetEnabled(false);
    Vector3 before = player->transform().position();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(player->transform().position(), before);
    // Nothing hits its capsule while it is off, and a body falls through it.
    EXPECT_FALSE(Physics::Raycast({4, 10, 4}, Vector3::down(), 5.0f));
    GameObject* crate = MakeBody({4, 6, 4}, {0.5f, 0.5f, 0.5f});
    cc->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({4, 10, 4}, Vector3::down(), 5.0f));
    StepFixed(60);
    EXPECT_NEAR(crate->transform().position().y, kRestY + 1.0f + 0.25f, 0.02f);  // on its head
}

TEST_F(ControllerTest, GroundProbeAndCameraRayLookPastTheOwnCapsule) {
    AddBox(cells, 8, 2, 0, 8, 3, 15);  // a wall at x = 8
    Build();
    GameObject* player = MakePlayer({4, kRestY, 4});
    StepFixed(5);
    // The first-person controller's probe: a sphere of the capsule's radius from the
    // object's position, down over half its height.
    RaycastHit hit;
    Vector3 at = player->transform().position();
    ASSERT_TRUE(Physics::SphereCast(at, cc->radius, Vector3::down(), hit, cc->height / 2));
    EXPECT_EQ(hit.gameObject(), chunk);
    EXPECT_EQ(hit.normal, Vector3::up());
    EXPECT_NEAR(hit.distance, cc->height / 2 - cc->radius + 0.08f, 3e-3f);
    // A ray from inside the capsule (the camera) finds the wall, not the capsule.
    ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 0.6f, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.gameObject(), chunk);
    EXPECT_FLOAT_EQ(hit.point.x, 8.0f);
    // From outside, the capsule is there to be hit.
    ASSERT_TRUE(Physics::Raycast({0, at.y, 4}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
}

// The wandering characters' use of the engine: no ground below, the body's gravity goes
// off and nothing moves; ground below, gravity on and a simple move forward.
class WanderLike : public Component {
  public:
    void Update() override {
        auto* rb = gameObject().GetComponent<Rigidbody>();
        if (!Physics::Raycast(transform().position(), Vector3::down(), 1000.0f)) {
            rb->useGravity = false;
            return;
        }
        rb->useGravity = true;
        gameObject().GetComponent<CharacterController>()->SimpleMove(Vector3::right());
    }
};

TEST_F(ControllerTest, CharacterWithABodyHoversUntilGroundAppearsThenWalks) {
    GameObject* npc = GameObject::Create("npc");
    npc->transform().SetPosition({4, 8, 4});
    npc->AddComponent<CharacterController>();
    npc->AddComponent<Rigidbody>();
    npc->AddComponent<WanderLike>();
    Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(npc->transform().position().y, 8.0f, 1e-3f);
    EXPECT_NEAR(npc->transform().position().x, 4.0f, 1e-3f);
    Build();  // the chunk below is made
    Step(120, 1.0f / 60.0f);
    EXPECT_NEAR(npc->transform().position().y, kRestY, 0.02f);
    float x = npc->transform().position().x;
    Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(npc->transform().position().x - x, 1.0f, 0.02f);
    EXPECT_NEAR(npc->transform().position().y, kRestY, 0.02f);
}

TEST_F(ControllerTest, RisingThroughATriggerTellsBothSidesOnce) {
    Build();
    GameObject* player = MakePlayer({4, kRestY, 4});
    walker->walk = {3, 0, 0};
    GameObject* zone = MakeBox({9, 3, 4}, {1, 2, 4}, true);
    struct Count : Component {
        int enter = 0, exit = 0;
        void OnTriggerEnter(Collider&) override { ++enter; }
        void OnTriggerExit(Collider&) override { ++exit; }
    };
    auto* onZone = zone->AddComponent<Count>();
    auto* onPlayer = player->AddComponent<Count>();
    StepFixed(150);
    EXPECT_GT(player->transform().position().x, 12.0f);  // walked through it
    EXPECT_EQ(onZone->enter, 1);
    EXPECT_EQ(onZone->exit, 1);
    EXPECT_EQ(onPlayer->enter, 1);
    EXPECT_EQ(onPlayer->exit, 1);
}

}  // namespace
}  // namespace by::test
