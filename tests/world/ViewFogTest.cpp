/*
 * Checks the distance at which fog closes, first as a plain calculation and then in a running flat
 * world, where the render settings are read back after a frame has applied them.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "player/FPController.h"
#include "tests/support/PlayerWorldFixture.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"
#include "world/ViewFog.h"

namespace by {
namespace {

// The end is the slant distance to the patch edge: radius 30 and height 40 give sqrt(900 + 1600) =
// 50.
TEST(ViewFogDistance, ClosesAtThePatchEdgeOnTheGroundFromAnyHeight) {
    struct Case {
        float radius, height, end;
    } cases[] = {
        {87.5f, 0.0f, 87.5f},
        {87.5f, -20.0f, 87.5f},  // below the ground level (a cave, the lake bed): as on it
        {30.0f, 40.0f, 50.0f},
        {87.5f, 150.0f, 173.66f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(ViewFog::EndDistance(c.radius, c.height), c.end, 0.01f);
    }
}

class ViewFogTest : public test::PlayerWorldTest {};

TEST_F(ViewFogTest, FromHighAboveTheGroundBelowStaysInsideTheFogAndTheFarPlane) {
    StartFlatWorld();
    Frames(1);
    float onTheGround = RenderSettings::fogEndDistance;
    EXPECT_GT(onTheGround, 60.0f);
    EXPECT_LT(onTheGround, 120.0f);
    fp->FlyMode(true);
    Place({0.0f, 160.0f, 0.0f});
    Frames(1);
    Camera* camera = Camera::main();
    float below = camera->transform().position().y - kSurface;
    // Fog starting beyond the ground straight below leaves that ground clear.
    EXPECT_GT(RenderSettings::fogStartDistance, below);
    EXPECT_GT(camera->farClipPlane, RenderSettings::fogEndDistance);
}

TEST_F(ViewFogTest, ALargerPatchPushesTheFogOut) {
    StartFlatWorld();
    Frames(1);
    float before = RenderSettings::fogEndDistance;
    core->gameObject().GetComponent<ChunkManager>()->chunks_by_chunks += 4;
    Frames(1);
    // Four more chunks across add two on each side, 50 blocks at 25 a chunk. Asking for 40 leaves
    // room for the camera's height.
    EXPECT_GT(RenderSettings::fogEndDistance, before + 40.0f);
}

}  // namespace
}  // namespace by
