/*
 * Checks how SplitCell divides a world point into a chunk origin and a cell inside that chunk,
 * running one table of coordinates through x and then z so both axes must agree.
 */
#include <gtest/gtest.h>

#include "editing/CellSplit.h"

namespace by {
namespace {

TEST(CellSplit, NegativePointsBelongToTheChunkOnTheirNegativeSide) {
    struct Case {
        float x;
        int size;
        int local;
        float origin;
    };
    // With size 25, -25.5 floors to cell -26; its chunk starts at -50, so the local index is 24.
    const Case cases[] = {
        {-3.2f, 16, 12, -16},  {-16.0f, 16, 0, -16}, {15.9f, 16, 15, 0},    {-1.0f, 16, 15, -16},
        {0.0f, 16, 0, 0},      {16.0f, 16, 0, 16},   {-0.01f, 25, 24, -25}, {-25.0f, 25, 0, -25},
        {-25.5f, 25, 24, -50}, {49.99f, 25, 24, 25},
    };
    for (const Case& c : cases) {
        CellSplit x = SplitCell({c.x, 3.7f, 0.5f}, c.size, c.size);
        EXPECT_EQ(x.lx, c.local) << c.x;
        EXPECT_EQ(x.origin.x, c.origin) << c.x;
        // z is split the same way; y is the world height, floored, never wrapped.
        CellSplit z = SplitCell({0.5f, -2.5f, c.x}, c.size, c.size);
        EXPECT_EQ(z.lz, c.local) << c.x;
        EXPECT_EQ(z.origin.y, c.origin) << c.x;
        EXPECT_EQ(z.y, -3);
        EXPECT_EQ(x.y, 3);
    }
}

}  // namespace
}  // namespace by
