#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "player/FPController.h"
#include "tests/support/PlayerWorldFixture.h"
#include "world/GameCore.h"

namespace by {
namespace {

using FallResetTest = test::PlayerWorldTest;

TEST_F(FallResetTest, BelowTheLimitThePlayerIsLiftedByTheWorldHeightInThatFrame) {
    StartFlatWorld();
    ASSERT_EQ(fp->v_shifty, Vector3(0.0f, static_cast<float>(core->chunk_y_size), 0.0f));
    // Flying without input the physics step moves nothing, so the lift shows alone.
    fp->FlyMode(true);
    struct Case {
        float y;
        float after;
    } cases[] = {
        {-10.5f, -10.5f + core->chunk_y_size},
        {-10.0f, -10.0f},  // at the limit is still inside
        {-9.5f, -9.5f},
        {-250.0f, -150.0f},  // far below: one lift a frame
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.y);
        player->transform().SetPosition({40.0f, c.y, -3.0f});
        Frames(1);
        EXPECT_EQ(Position(), Vector3(40.0f, c.after, -3.0f));
    }
}

TEST_F(FallResetTest, AWalkerWhoFellOutComesDownOntoTheWorldAgain) {
    StartFlatWorld();
    Place({12.5f, -10.5f, 12.5f});
    Frames(1);
    EXPECT_GT(Position().y, 80.0f);
    ASSERT_TRUE(Land(400));
    EXPECT_NEAR(FeetY(), kSurface, 0.1f);
    EXPECT_NEAR(Position().x, 12.5f, 1e-3f);
    EXPECT_NEAR(Position().z, 12.5f, 1e-3f);
}

}  // namespace
}  // namespace by
