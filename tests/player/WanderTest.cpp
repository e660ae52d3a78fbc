/*
 * Checks the walking rules of Wander at two levels. The WanderRules tests call its static
 * functions with plain numbers and need no engine. The WanderTest fixture adds a physics world to
 * the engine, builds a walker and optionally a floor, then advances time in steps of 0.02 s and
 * reads back position, heading and the animator's speed. Ground has to exist for the walker to
 * move, so a test decides when walking starts by when it calls Ground().
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/WalkCycle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/Wander.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

TEST(WanderRules, TheNextHeadingStaysWithinItsSwingAndNeverCrossesZero) {
    struct Case {
        float heading, swing, low, high;
    };
    // The range is heading minus swing to heading plus swing, cut to 0..360. For 10 and 30 the low
    // end would be -20 and becomes 0; for 350 and 30 the high end would be 380 and becomes 360. A
    // swing of 0 leaves the heading itself at both ends.
    for (Case c : {Case{10, 30, 0, 40}, Case{350, 30, 320, 360}, Case{180, 30, 150, 210},
                   Case{0, 30, 0, 30}, Case{360, 45, 315, 360}, Case{100, 0, 100, 100}}) {
        // No expected bound is negative, so an output that was never written fails the comparison.
        float low = -1, high = -1;
        Wander::HeadingRange(c.heading, c.swing, low, high);
        EXPECT_EQ(low, c.low) << c.heading;
        EXPECT_EQ(high, c.high) << c.heading;
    }
}

TEST(WanderRules, ATurnClosesAShareOfTheDifferenceAsPlainNumbers) {
    // A frame of 0.02 s with an interval of 1 closes 2 % of what is left, and a yaw near 360
    // goes the long way down to a small heading instead of wrapping.
    Vector3 e = Wander::EaseAngles({0, 350, 0}, {0, 10, 0}, 0.02f * 1.0f);
    // 350 + (10 - 350) * 0.02 = 350 - 6.8 = 343.2. Turning the short way, up through 360, would
    // give 350.4 instead.
    EXPECT_NEAR(e.y, 343.2f, 1e-3f);
    // A share of one half works on each axis by itself: 4 to 0 gives 2, 100 to 120 gives 110, and
    // -2 to 0 gives -1.
    e = Wander::EaseAngles({4, 100, -2}, {0, 120, 0}, 0.5f);
    EXPECT_NEAR(e.x, 2, 1e-4f);
    EXPECT_NEAR(e.y, 110, 1e-4f);
    EXPECT_NEAR(e.z, -1, 1e-4f);
    // Uncut, a share of 3 would overshoot to 150. It counts as 1, so a long frame ends on the
    // target.
    EXPECT_NEAR(Wander::EaseAngles({0, 0, 0}, {0, 50, 0}, 3.0f).y, 50, 1e-4f);  // at most all
}

class WanderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        // A fixed seed makes the random headings the same from run to run.
        Random::InitState(11);
    }
    // Builds the walker inside one construction bracket, so its limbs, collider, body and animator
    // are in place before EndConstruction. It also stores the new component in `wander`, so a
    // second call would redirect the tests to the later walker.
    GameObject* Walker(Vector3 at) {
        engine->BeginConstruction();
        GameObject* go = GameObject::Create("walker");
        go->transform().SetPosition(at);
        auto* capsule = go->AddComponent<CharacterController>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        // Half the height above the origin, 0.8 - 1.6 / 2 = 0, so the transform's position is at
        // the feet and can be compared with the floor directly.
        capsule->center = {0, 0.8f, 0};
        go->AddComponent<Rigidbody>()->isKinematic = true;
        for (const char* limb : {"LeftLeg", "RightLeg", "LeftArm", "RightArm"})
            GameObject::Create(limb, &go->transform());
        go->AddComponent<Animator>()->SetController(WalkCycle::Controller());
        wander = go->AddComponent<Wander>();
        engine->EndConstruction();
        return go;
    }
    void Ground() {
        GameObject* floor = GameObject::Create("floor");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0. It reaches 100 to
        // each side, far more than the dozen or so blocks walked in the longest test.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
    }
    void Frames(int n) { Step(n, 0.02f); }
    Wander* wander = nullptr;
};

TEST_F(WanderTest, ItWalksForwardAtItsSpeedTellingTheAnimation) {
    Ground();
    GameObject* go = Walker({0, 0.05f, 0});
    // The first second lets the walker drop the last 0.05 and get going; the distance is measured
    // over the second that follows.
    Frames(50);
    Vector3 a = go->transform().position();
    Frames(50);
    Vector3 b = go->transform().position();
    float walked = Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    EXPECT_NEAR(walked, 1.0f, 0.05f);  // one block a second
    EXPECT_NEAR(wander->current_speed, 1.0f, 0.05f);
    EXPECT_NEAR(go->GetComponent<Animator>()->GetFloat("speed"), wander->current_speed, 1e-5f);
    // Each pick stays within 30 degrees of the last.
    float last = wander->heading;
    // Fifty frames are one second. The bound of a single swing relies on no more than one new
    // heading being picked between two samples.
    for (int i = 0; i < 10; ++i) {
        Frames(50);
        EXPECT_LE(std::fabs(wander->heading - last), 30.0f + 1e-3f);
        EXPECT_GE(wander->heading, 0.0f);
        EXPECT_LE(wander->heading, 360.0f);
        last = wander->heading;
    }
}

TEST_F(WanderTest, WithNoGroundBelowItWaitsInTheAirUntilGroundComes) {
    GameObject* go = Walker({0, 5, 0});
    Frames(60);
    // Sixty frames are 1.2 s, long enough for a fall to show if gravity were acting.
    EXPECT_EQ(go->transform().position(), Vector3(0, 5, 0));
    EXPECT_FALSE(go->GetComponent<Rigidbody>()->useGravity);
    Ground();
    Frames(100);
    EXPECT_TRUE(go->GetComponent<Rigidbody>()->useGravity);
    EXPECT_LT(go->transform().position().y, 1.0f);  // fell onto it
    // The walker started above the origin, so its distance from there with y left out is how far
    // it has walked.
    EXPECT_GT(Vector3::Distance({go->transform().position().x, 0, go->transform().position().z},
                                Vector3::zero()),
              0.5f);  // and walks
}

TEST_F(WanderTest, WhileMountedItNeitherWalksNorTurns) {
    Ground();
    GameObject* go = Walker({0, 0.05f, 0});
    Frames(20);
    wander->mounted = true;
    // Taken after the flag is set and before another frame runs, so any later movement happened
    // while mounted.
    Vector3 at = go->transform().position();
    Quaternion facing = go->transform().rotation();
    Frames(100);
    EXPECT_EQ(go->transform().position(), at);
    EXPECT_EQ(go->transform().rotation(), facing);
    wander->mounted = false;
    // Moving again after the flag is cleared shows that mounting pauses the walk and does not end
    // it.
    Frames(20);
    EXPECT_NE(go->transform().position(), at);
}

}  // namespace
}  // namespace by
