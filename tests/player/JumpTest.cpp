/*
 * Counts hops on flat ground for a held jump key, for a press made in the air and for a jump
 * requested through the controller's flag. Watch() runs the frames and gathers take-offs and the
 * peak height, so frames run any other way go uncounted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/CharacterController.h"
#include "player/FPController.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
namespace {

// Counts take-offs and the highest point of the feet while frames go by.
class JumpTest : public test::PlayerWorldTest {
  protected:
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            bool before = Grounded();
            Frames(1);
            // A take-off is the change from grounded to airborne across one frame, so a long
            // flight counts once.
            if (before && !Grounded()) ++takeoffs;
            peak = std::max(peak, FeetY() - kSurface);
        }
    }
    int takeoffs = 0;
    float peak = 0.0f;
};

TEST_F(JumpTest, AHeldJumpHopsAgainAtEachLanding) {
    StartFlatWorld();
    Hold(KeyCode::Space);
    Watch(150);  // three seconds
    Let(KeyCode::Space);
    Watch(60);
    EXPECT_GE(takeoffs, 4);
    EXPECT_LE(takeoffs, 5);
    EXPECT_GT(peak, 1.1f);
    EXPECT_LT(peak, 2.0f);
    EXPECT_TRUE(Grounded());
}

TEST_F(JumpTest, APressInTheAirCountsOnlyIfStillHeldAtTheLanding) {
    struct Case {
        const char* what;
        bool heldThroughLanding;
        int takeoffs;
    };
    for (Case c : {Case{"released in the air", false, 1}, Case{"held through", true, 2}}) {
        SCOPED_TRACE(c.what);
        // Both cases share one fixture, so the count of the first must not leak into the second.
        takeoffs = 0;
        StartFlatWorld();
        Hold(KeyCode::Space);
        Watch(2);
        Let(KeyCode::Space);
        Watch(12);  // rising
        ASSERT_FALSE(Grounded());
        Hold(KeyCode::Space);
        Watch(3);
        if (!c.heldThroughLanding) Let(KeyCode::Space);
        Watch(22);  // lands in here
        // Letting go here ends the held case after its second hop; the 40 frames that follow give
        // it time to land.
        Let(KeyCode::Space);
        Watch(40);
        EXPECT_EQ(takeoffs, c.takeoffs);
        EXPECT_TRUE(Grounded());
    }
}

TEST_F(JumpTest, AJumpRequestFromOutsideHopsOnce) {
    // What leaving a car does: no jump control is touched.
    StartFlatWorld();
    fp->m_Jump = true;
    Watch(60);
    EXPECT_EQ(takeoffs, 1);
    EXPECT_FALSE(fp->m_Jump);
    EXPECT_GT(peak, 1.1f);
}

}  // namespace
}  // namespace by
