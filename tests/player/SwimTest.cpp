#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "player/FPController.h"
#include "tests/support/PlayerWorldFixture.h"
#include "world/GameCore.h"
#include "world/ViewFog.h"

namespace by {
namespace {

// A pool dug into the flat world: seven across, four deep, its top at the ground's top.
class SwimTest : public test::PlayerWorldTest {
  protected:
    static constexpr int kDepth = 4;
    void DigPool() {
        for (int x = 9; x <= 15; ++x)
            for (int z = 9; z <= 15; ++z)
                for (int y = kGround - kDepth + 1; y <= kGround; ++y) SetBlock(x, y, z, "water");
    }
    float Rise(KeyCode k, float seconds) {
        float from = Position().y;
        if (k != KeyCode::None) Hold(k);
        Seconds(seconds);
        if (k != KeyCode::None) Let(k);
        return Position().y - from;
    }
};

TEST_F(SwimTest, InWaterThePlayerSinksSlowlyRisesWithJumpAndStrokesAtHalfSpeed) {
    StartFlatWorld();
    DigPool();
    Place({12.5f, kGround - 1.0f, 12.5f});  // the body's middle under the surface
    Frames(2);
    EXPECT_TRUE(fp->m_Swimming);
    // Sinking: about a block a second, not a fall.
    float sink = Rise(KeyCode::None, 0.5f);
    EXPECT_LT(sink, 0.0f);
    EXPECT_GT(sink, -0.8f);
    // Space rises.
    EXPECT_GT(Rise(KeyCode::Space, 1.0f), 1.5f);
    // Strokes: half the walking speed.
    Place({12.5f, kGround - 1.0f, 10.5f});
    Frames(2);
    float z0 = Position().z;
    Hold(KeyCode::W);
    Seconds(1.0f);
    Let(KeyCode::W);
    EXPECT_NEAR(Position().z - z0, fp->m_RunSpeed * fp->m_SwimSpeedFactor, 0.4f);
}

TEST_F(SwimTest, OnLandNothingChangesAndUnderWaterTheViewTurnsBlue) {
    StartFlatWorld();
    EXPECT_FALSE(fp->m_Swimming);
    Color above = RenderSettings::fogColor;
    float farFog = RenderSettings::fogEndDistance;
    DigPool();
    Place({12.5f, kGround - 2.0f, 12.5f});  // the eye too under the surface
    Frames(2);
    ASSERT_TRUE(fp->m_Swimming);
    EXPECT_LT(RenderSettings::fogEndDistance, farFog * 0.5f);
    EXPECT_FALSE(RenderSettings::fogColor == above);
    GameObject* tint = GameObject::Find("underwater");
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE(tint->activeSelf());
    // Out again: the sky's fog and no tint.
    Place({3.5f, kSurface + 1.0f, 3.5f});
    Frames(2);
    EXPECT_TRUE(RenderSettings::fogColor == above);
    EXPECT_FALSE(tint->activeSelf());
}

}  // namespace
}  // namespace by
