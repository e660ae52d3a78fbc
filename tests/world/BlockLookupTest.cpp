#include "world/BlockLookup.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/world/WorldFixture.h"

namespace by {
namespace {

using BlockLookupTest = test::WorldTest;

constexpr int kGround = 14;  // a flat grassy plain, as in the chunk tests

// Cells of the loaded world by world cell: the chunk of a cell is found by its origin, on
// either side of zero, whatever its scene object is called; nothing where no chunk is loaded,
// above or below the world, or far out.
TEST_F(BlockLookupTest, ACellIsReadFromTheChunkOfItsOriginAndAirElsewhere) {
    FlattenWorld(kGround);
    Chunk* west = MakeChunk(-25, 0);
    Chunk* home = MakeChunk(0, 0);
    ASSERT_NE(west, nullptr);
    ASSERT_NE(home, nullptr);
    const uint8_t stone = core->GetBlockIndex("stone"), gold = core->GetBlockIndex("gold");
    west->SetBlocks(24, kGround + 3, 0, stone);  // world cell (-1, 17, 0)
    west->SetBlocks(0, kGround + 3, 24, gold);   // world cell (-25, 17, 24)
    home->SetBlocks(0, kGround + 3, 0, gold);    // world cell (0, 17, 0)
    home->gameObject().SetName("renamed");       // found by origin, not by name
    struct Case {
        int x, y, z;
        uint8_t block;
    };
    const Case cases[] = {
        {-1, kGround + 3, 0, stone},
        {-25, kGround + 3, 24, gold},
        {0, kGround + 3, 0, gold},
        {-26, kGround + 3, 0, 0},  // the chunk at -50 is not loaded
        {0, kGround + 3, -1, 0},   // nor the one at z -25
        {5, -1, 5, 0},             // below the world
        {5, 100, 5, 0},            // above it
        {INT_MIN, kGround, 0, 0},
        {INT_MAX, kGround, INT_MAX, 0},
        {3, kGround + 4, 3, 0},  // air above the ground
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockAtCell(c.x, c.y, c.z), c.block) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(BlockAtPoint({-0.5f, kGround + 3.5f, 0.5f}), stone);
    EXPECT_EQ(BlockAtPoint({-0.5f, kGround + 3.5f, -0.5f}), 0);
    EXPECT_NE(BlockAtCell(3, kGround, 3), 0);  // the ground
    home->gameObject().SetActive(false);       // a chunk put away is not read
    EXPECT_EQ(BlockAtCell(0, kGround + 3, 0), 0);
}

}  // namespace
}  // namespace by
