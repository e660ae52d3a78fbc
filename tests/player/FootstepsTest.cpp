/*
 * Checks which sounds a walking, jumping, flying or wading player starts, and when. Record() steps
 * the world and lists the clip names that began in each frame; Count() then adds up those with a
 * given prefix, so the tests depend on clip names such as step_, jump and land. Where a test needs
 * a steady state it records some frames first and throws the result away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "player/FPController.h"
#include "player/Footsteps.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by::test {
namespace {

// The player in the flat world, with what the footsteps component starts in each frame.
class FootstepsTest : public PlayerWorldTest {
  protected:
    void SetUp() override {
        PlayerWorldTest::SetUp();
        steps = player->GetComponent<Footsteps>();
        ASSERT_NE(steps, nullptr);
    }

    // Steps frames; returns the clip names of the sounds started in each one (a sound
    // started during a frame is still at its beginning when the frame ends).
    std::vector<std::vector<std::string>> Record(int frames) {
        std::vector<std::vector<std::string>> started;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // A frame without sounds still gets an empty list, so the index in the result is the
            // frame number.
            started.emplace_back();
            for (AudioSource* s : FindObjectsOfType<AudioSource>())
                if (s->isPlaying() && s->time() == 0.0f && s->clip)
                    started.back().push_back(s->clip->name());
        }
        return started;
    }
    // rfind() with position 0 can only match at the start of the name, which makes this a prefix
    // test; an empty prefix counts every sound.
    static int Count(const std::vector<std::vector<std::string>>& started,
                     const std::string& prefix) {
        int n = 0;
        for (const auto& frame : started)
            for (const std::string& name : frame) n += name.rfind(prefix, 0) == 0;
        return n;
    }

    Footsteps* steps = nullptr;
};

TEST_F(FootstepsTest, StepsComeAtAPaceThatFollowsTheWalkingSpeed) {
    StartFlatWorld();
    Record(10);
    Hold(KeyCode::W);
    Record(15);  // up to speed
    int running = Count(Record(150), "step_");
    fp->m_IsWalking = true;
    Record(15);
    int walking = Count(Record(150), "step_");
    // Three seconds at 5 and at 2.5 metres a second, a step every 1.6 metres.
    EXPECT_NEAR(running, 3.0f * fp->m_RunSpeed / steps->strideLength, 1.0f);
    // With those figures 3 x 5 / 1.6 is about 9.4 and 3 x 2.5 / 1.6 about 4.7, so 9 or 10 running
    // steps and 4 or 5 walking steps pass.
    EXPECT_NEAR(walking, 3.0f * fp->m_WalkSpeed / steps->strideLength, 1.0f);
}

TEST_F(FootstepsTest, StandingStillMakesNoSound) {
    StartFlatWorld();
    Record(5);
    EXPECT_EQ(Count(Record(150), ""), 0);
}

TEST_F(FootstepsTest, AJumpSoundsOnceOnTakingOffAndOnLandingWithNoStepsInTheAir) {
    StartFlatWorld();
    Hold(KeyCode::W);
    // Running before the jump means steps would be due, so their absence in the air says
    // something.
    Record(30);
    Hold(KeyCode::Space);
    Frames(1);
    Let(KeyCode::Space);
    std::vector<std::vector<std::string>> started;
    std::vector<bool> grounded;
    for (int i = 0; i < 60; ++i) {
        started.push_back(Record(1)[0]);
        // Sampled after the same frame as the sounds, so entry i of both lists describes one
        // moment.
        grounded.push_back(Grounded());
    }
    Let(KeyCode::W);
    EXPECT_EQ(Count(started, "jump"), 1);
    EXPECT_EQ(Count(started, "land"), 1);
    bool wasAirborne = false;
    for (size_t i = 0; i < started.size(); ++i) {
        wasAirborne |= !grounded[i];
        for (const std::string& name : started[i]) {
            if (name.rfind("step_", 0) == 0) {
                EXPECT_TRUE(grounded[i]) << "a step in the air, frame " << i;
            }
        }
    }
    // Without a frame in the air the step check above would hold for nothing.
    EXPECT_TRUE(wasAirborne);
}

TEST_F(FootstepsTest, FlyingMakesNoSteps) {
    StartFlatWorld();
    fp->FlyMode(true);
    Hold(KeyCode::W);
    EXPECT_EQ(Count(Record(150), "step_"), 0);
    // Back on foot the steps return.
    fp->FlyMode(false);
    Record(60);
    EXPECT_GT(Count(Record(100), "step_"), 0);
}

TEST_F(FootstepsTest, StepsSoundLikeTheBlockUnderfoot) {
    StartFlatWorld();
    int x0 = static_cast<int>(Position().x), z0 = static_cast<int>(Position().z);
    for (const auto& [block, family] :
         {std::pair{"planks", "step_wood_"}, std::pair{"sand", "step_sand_"},
          std::pair{"stone", "step_stone_"}}) {
        // The strip runs on to z0 + 12 because 100 frames are two seconds, about 10 metres at the
        // running speed of 5 metres a second, and the player must not leave the block under test.
        for (int x = x0 - 3; x <= x0 + 3; ++x)
            for (int z = z0; z <= z0 + 12; ++z) SetBlock(x, kGround, z, block);
        Place({x0 + 0.5f, kSurface + 0.95f, z0 + 0.5f});
        ASSERT_TRUE(Land());
        Hold(KeyCode::W);
        auto started = Record(100);
        Let(KeyCode::W);
        EXPECT_GT(Count(started, family), 3) << block;
        EXPECT_EQ(Count(started, "step_"), Count(started, family)) << block;
    }
}

TEST_F(FootstepsTest, WadingIntoWaterSplashesOnce) {
    StartFlatWorld();
    int x0 = static_cast<int>(Position().x), z0 = static_cast<int>(Position().z);
    // A pool two cells deep, starting three cells ahead.
    for (int x = x0 - 3; x <= x0 + 3; ++x)
        for (int z = z0 + 3; z <= z0 + 10; ++z)
            for (int y = kGround - 1; y <= kGround; ++y) SetBlock(x, y, z, "water");
    Hold(KeyCode::W);
    // The run starts three cells short of the pool, so the recording covers the dry approach, the
    // entry and the wading after it; a splash repeated on each wet frame would raise the count
    // above 1.
    auto started = Record(100);
    Let(KeyCode::W);
    EXPECT_EQ(Count(started, "splash"), 1);
}

}  // namespace
}  // namespace by::test
