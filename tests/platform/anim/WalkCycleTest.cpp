/*
 * Drives the walk cycle's controller on a small figure and checks the joint rotations that result.
 * Each test sets the speed parameter on the animator, steps frames of 1/8 s and then reads the
 * animator's state or the limbs' swing. SetUp builds the figure anew, so no pose or state carries
 * over from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/WalkCycle.h"
#include "platform/math/Mathf.h"
#include "tests/platform/anim/AnimFixture.h"

namespace by {
namespace {

// A figure of boxes: a body with two legs and two arms hanging from their joints.
class WalkCycleTest : public test::AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        figure = GameObject::Create("Figure");
        // Captures figure by reference, so the figure must exist before the first call.
        auto limb = [&](const std::string& name, Vector3 joint) {
            GameObject* go = GameObject::Create(name, &figure->transform());
            go->transform().SetLocalPosition(joint);
            go->transform().SetLocalScale({0.25f, 0.75f, 0.25f});
            return &go->transform();
        };
        GameObject::Create("Body", &figure->transform())
            ->transform()
            .SetLocalPosition({0, 1.1f, 0});
        leftLeg = limb("LeftLeg", {-0.15f, 0.75f, 0});
        rightLeg = limb("RightLeg", {0.15f, 0.75f, 0});
        leftArm = limb("LeftArm", {-0.4f, 1.45f, 0});
        rightArm = limb("RightArm", {0.4f, 1.45f, 0});
        animator = figure->AddComponent<Animator>(WalkCycle::Controller());
    }

    // Forward or back swing about the hip, degrees in (-180, 180].
    static float Swing(const Transform* limb) {
        // Takes the short way round from 0, so an angle read as 330 comes out as -30 and a
        // backward swing differs from a forward one by its sign.
        return Mathf::DeltaAngle(0.0f, limb->localEulerAngles().x);
    }
    bool AllAtRest() const {
        for (const Transform* t : {leftLeg, rightLeg, leftArm, rightArm})
            if (t->localRotation() != Quaternion::identity()) return false;
        return true;
    }

    GameObject* figure = nullptr;
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* leftArm = nullptr;
    Transform* rightArm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(WalkCycleTest, StandsStillBelowTheWalkingSpeed) {
    for (float speed : {0.0f, 0.05f}) {
        animator->SetFloat(WalkCycle::kSpeed, speed);
        Frames(12);
        EXPECT_EQ(animator->currentState(), "Idle") << speed;
        EXPECT_TRUE(AllAtRest()) << speed;
    }
}

TEST_F(WalkCycleTest, LimbsSwingInOppositionWhileWalking) {
    Frames(2);
    animator->SetFloat(WalkCycle::kSpeed, 4.0f);  // the reference speed: one cycle a second
    Frames(2);                                    // the fade in is over
    ASSERT_EQ(animator->currentState(), "Walk");
    ASSERT_FALSE(animator->isInTransition());
    std::vector<float> left;
    // A cycle of 1 s has eight frames of 1/8 s. With the left leg at 30 degrees the right leg is
    // at -30, the left arm at -20 and the right arm at 20: an arm goes against the leg on its side
    // and reaches two thirds as far.
    for (int f = 0; f < 16; ++f) {  // two cycles
        Frames(1);
        float l = Swing(leftLeg);
        left.push_back(l);
        EXPECT_NEAR(Swing(rightLeg), -l, 1e-3f);
        EXPECT_NEAR(Swing(leftArm), -l * 20.0f / 30.0f, 1e-3f);
        EXPECT_NEAR(Swing(rightArm), l * 20.0f / 30.0f, 1e-3f);
    }
    EXPECT_NEAR(*std::max_element(left.begin(), left.end()), 30.0f, 0.05f);
    EXPECT_NEAR(*std::min_element(left.begin(), left.end()), -30.0f, 0.05f);
}

TEST_F(WalkCycleTest, PaceFollowsSpeedAndStoppingReturnsToRest) {
    animator->SetFloat(WalkCycle::kSpeed, 4.0f);
    // Gets past the fade in, so both readings are taken in Walk.
    Frames(4);
    float before = animator->normalizedTime();
    Frames(4);
    EXPECT_FLOAT_EQ(animator->normalizedTime() - before, 0.5f);  // 4 frames of 1/8 s
    animator->SetFloat(WalkCycle::kSpeed, 8.0f);
    before = animator->normalizedTime();
    Frames(4);
    // 4 frames of 1/8 s at two cycles a second make one whole cycle. The time has to run on past
    // whole cycles for this difference; wrapped to 0..1 it would be 0.
    EXPECT_FLOAT_EQ(animator->normalizedTime() - before, 1.0f);  // twice the pace

    animator->SetFloat(WalkCycle::kSpeed, 0.0f);
    // One frame finds the fade out under way; two more must finish it.
    Frames(1);
    EXPECT_TRUE(animator->isInTransition());
    Frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(AllAtRest());
}

}  // namespace
}  // namespace by
