#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/physics/CharacterController.h"
#include "tests/support/PlayerWorldFixture.h"
#include "world/GameCore.h"
#include "world/StandingPlace.h"

namespace by {
namespace {

// The flat test world (grass on top at kGround) with the start column's surroundings
// changed cell by cell.
class StandingPlaceTest : public test::PlayerWorldTest {};

TEST_F(StandingPlaceTest, TreetopsWaterPlantsAndShapedBlocksAreNoFloor) {
    struct Case {
        const char* top;  // put on the start column, one above the ground
        bool standsThere;
    } cases[] = {
        {"stone", true},    {"leaves", false}, {"water", false},
        {"plant_1", false}, {"chair", false},  {"window", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        StartFlatWorld();
        SetBlock(3, kGround + 1, 3, c.top);
        std::optional<Vector3> at = FindStandingPlace(3, 3, 4);
        ASSERT_TRUE(at.has_value());
        if (c.standsThere) {
            EXPECT_EQ(*at, Vector3(3.5f, kSurface + 1.0f, 3.5f));
        } else {
            // A neighbouring column, on the grass.
            EXPECT_EQ(at->y, kSurface);
            EXPECT_LE(std::abs(at->x - 3.5f) + std::abs(at->z - 3.5f), 2.0f);
            EXPECT_FALSE(at->x == 3.5f && at->z == 3.5f);
        }
    }
}

TEST_F(StandingPlaceTest, TheNearestOpenColumnWinsAndNothingInReachGivesNone) {
    StartFlatWorld();
    // A pond of three by three around the start column.
    for (int x = 2; x <= 4; ++x)
        for (int z = 2; z <= 4; ++z) SetBlock(x, kGround, z, "water");
    std::optional<Vector3> near = FindStandingPlace(3, 3, 4);
    ASSERT_TRUE(near.has_value());
    // Straight out from the middle, not a corner of the ring.
    float dx = near->x - 3.5f, dz = near->z - 3.5f;
    EXPECT_FLOAT_EQ(dx * dx + dz * dz, 4.0f);
    EXPECT_FALSE(FindStandingPlace(3, 3, 1).has_value());
}

TEST_F(StandingPlaceTest, NothingIsFoundBeforeTheStartChunkIsLoaded) {
    StartFlatWorld();
    EXPECT_FALSE(ColumnLoaded(100000, 100000));
    EXPECT_FALSE(FindStandingPlace(100000, 100000, 8).has_value());
}

TEST_F(StandingPlaceTest, ANewWorldPutsThePlayerOnTheGroundAtOnceUnlessMovedMeanwhile) {
    StartFlatWorld();
    core->StartEmptyWithSeed(7);
    Frames(3);  // the start chunk comes first
    float lift = capsule->height * 0.5f - capsule->center.y;
    EXPECT_NEAR(Position().y - lift, kSurface, 0.1f);
    EXPECT_NEAR(Position().x, 0.5f, 1e-4f);

    // Put elsewhere before the ground came (as a loaded save puts the player): stays there.
    core->StartEmptyWithSeed(7);
    Place({5.5f, 30.0f, 5.5f});
    Frames(3);
    EXPECT_NEAR(Position().x, 5.5f, 1e-4f);
    EXPECT_GT(Position().y, kSurface + 5.0f);  // still falling from where it was put
}

}  // namespace
}  // namespace by
