/*
 * Feeds short export texts to ReadVoxelExport and checks the block changes that come out. A text
 * is a count, that many block names, then voxel lines whose first three numbers are the cell and
 * whose fourth is an index from 0 into the names. Where builds the placement that turns these into
 * chunk, height and block number. A failed read is expected to keep the records made before its
 * bad line.
 */
#include "persistence/VoxelExport.h"

#include <gtest/gtest.h>

#include <string>

namespace by {
namespace {

// Chunks of 16 x 16, a world 64 high, y = 0 at height 10; "stone" is block 4, "grass" 1.
CellPlacement Where(int x_off = 0, int z_off = 0) {
    CellPlacement p;
    p.sx = 16;
    p.sz = 16;
    p.base_height = 10;
    p.world_height = 64;
    p.x_off = x_off;
    p.z_off = z_off;
    // "gras" has an answer of its own, so a reader that cut the last letter off "grass" would give
    // 9, apart from the 0 of an unknown name.
    p.block_index = [](std::string_view name) -> uint8_t {
        if (name == "stone") return 4;
        if (name == "grass") return 1;
        if (name == "gras") return 9;
        return 0;
    };
    return p;
}

struct LandingCase {
    const char* name;
    int x_off, z_off;
    const char* voxel;
    Vector3 pos;
    Vector2 chunk;
};

TEST(VoxelExport, AVoxelLandsInItsChunkWithTheOffsetsAndTheBaseHeight) {
    // Chunks start at multiples of 16, rounded down below zero too. With x_off -20, x 3 becomes
    // -17, which is cell 15 of the chunk at -32, while -16 is cell 0 of its own chunk. Far from
    // zero, z 9 with z_off 7 makes 16, the first cell of the next chunk.
    const LandingCase cases[] = {
        {"origin", 0, 0, "0 0 0 0 63", {0, 10, 0}, {0, 0}},
        {"x_off -20", -20, 0, "3 0 0 0 63", {15, 10, 0}, {-32, 0}},
        {"negative z", 0, 0, "1 5 -1 0 63", {1, 15, 15}, {0, -16}},
        {"z_off and far x", 0, 7, "40 2 9 0 63", {8, 12, 0}, {32, 16}},
        {"exactly -16", 0, 0, "-16 0 -32 0 63", {0, 10, 0}, {-16, -32}},
    };
    for (const LandingCase& c : cases) {
        VoxelImport r =
            ReadVoxelExport(std::string("1\nstone\n") + c.voxel + "\n", Where(c.x_off, c.z_off));
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        ASSERT_EQ(r.changes.size(), 1u) << c.name;
        EXPECT_EQ(r.changes[0].pos, c.pos) << c.name;
        EXPECT_EQ(r.changes[0].chunk, c.chunk) << c.name;
        EXPECT_EQ(r.changes[0].block, 4) << c.name;
        EXPECT_EQ(r.changes[0].rot, 0) << c.name;
    }
}

TEST(VoxelExport, NamesKeepTheirLastLetterUnlessItIsACarriageReturn) {
    VoxelImport lf = ReadVoxelExport("2\ngrass\nstone\n0 0 0 0 1\n1 0 0 1 1\n", Where());
    VoxelImport crlf =
        ReadVoxelExport("2\r\ngrass\r\nstone\r\n0 0 0 0 1\r\n1 0 0 1 1\r\n", Where());
    for (const VoxelImport* r : {&lf, &crlf}) {
        ASSERT_TRUE(r->ok()) << r->error;
        ASSERT_EQ(r->changes.size(), 2u);
        EXPECT_EQ(r->changes[0].block, 1);
        EXPECT_EQ(r->changes[1].block, 4);
    }
}

TEST(VoxelExport, TwoVoxelsOfOneCellGiveTwoRecordsInOrder) {
    VoxelImport r = ReadVoxelExport("2\ngrass\nstone\n0 0 0 0 1\n0 0 0 1 1\n", Where());
    // Neither record is dropped or merged, so applying them in order leaves the later block,
    // stone.
    ASSERT_EQ(r.changes.size(), 2u);
    EXPECT_EQ(r.changes[1].block, 4);
}

struct BadCase {
    const char* name;
    std::string text;
    bool ok;
    size_t records;
    // Voxels that were read but lie outside the world; they leave ok true, unlike a line that
    // cannot be read.
    size_t left_out;
};

// Whatever the file holds: a clear end with what came before kept, never a cell outside the
// world's height, never a crash.
TEST(VoxelExport, BadFilesEndTheImportAtTheirBadLineAndNothingLeavesTheWorld) {
    // With base height 10 and a world 64 high, file heights -10 to 53 land on 0 to 63, so -11 and
    // 54 are left out. The largest 64-bit number is still a coordinate, only out of reach, but one
    // too big for 64 bits is an error. The explicit length of 5 keeps the text from ending at its
    // leading zero byte.
    const BadCase cases[] = {
        {"empty", "", true, 0, 0},
        {"first line not a number", "stone\n0 0 0 0 1\n", false, 0, 0},
        {"negative name count", "-1\n0 0 0 0 1\n", false, 0, 0},
        {"index past the table", "1\nstone\n0 0 0 0 1\n1 0 0 1 1\n", false, 1, 0},
        {"negative index", "1\nstone\n0 0 0 -1 1\n", false, 0, 0},
        {"bad number", "1\nstone\n0 0 0 0 1\n0 x 0 0 1\n", false, 1, 0},
        {"below the ground of the world", "1\nstone\n0 -11 0 0 1\n0 -10 0 0 1\n", true, 1, 1},
        {"over the top", "1\nstone\n0 53 0 0 1\n0 54 0 0 1\n", true, 1, 1},
        {"huge coordinates", "1\nstone\n9223372036854775807 0 0 0 1\n0 0 -99999999999 0 1\n", true,
         0, 2},
        {"past 64 bits", "1\nstone\n99999999999999999999 0 0 0 1\n", false, 0, 0},
        {"other lines passed over", "1\nstone\nhello there\n1 2 3\n0 0 0 0 1\n", true, 1, 0},
        {"empty lines dropped", "1\n\nstone\n\n0 0 0 0 1\n", true, 1, 0},
        {"not text", std::string("\x00\x01\xff\n\x7f", 5), false, 0, 0},
        {"a line of 10 MB", "1\nstone\n" + std::string(10'000'000, '7') + "\n0 0 0 0 1\n", true, 1,
         0},
        {"a name of 10 MB", "1\n" + std::string(10'000'000, 's') + "\n0 0 0 0 1\n", true, 1, 0},
    };
    for (const BadCase& c : cases) {
        VoxelImport r = ReadVoxelExport(c.text, Where());
        EXPECT_EQ(r.ok(), c.ok) << c.name;
        EXPECT_EQ(r.changes.size(), c.records) << c.name;
        EXPECT_EQ(r.left_out, c.left_out) << c.name;
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty()) << c.name;
        }
        for (const Change& ch : r.changes) {
            EXPECT_GE(ch.pos.y, 0) << c.name;
            EXPECT_LT(ch.pos.y, 64) << c.name;
        }
    }
}

TEST(VoxelExport, AnUnknownNameIsAnEmptyCell) {
    VoxelImport r = ReadVoxelExport("1\nunobtainium\n0 0 0 0 1\n", Where());
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].block, 0);
}

}  // namespace
}  // namespace by
