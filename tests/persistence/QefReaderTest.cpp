/*
 * Runs whole file texts through ReadQef and looks at the result's ok flag, error text and model.
 * The accepted texts pin down how numbers in the file become model values, and how loosely lines
 * may be spaced and ended. The refused ones share one valid beginning and go wrong at a chosen
 * spot, so each expected message, often with its line number, belongs to a single rule of the
 * format.
 */
#include "persistence/QefReader.h"

#include <gtest/gtest.h>

#include <string>

namespace by::test {
namespace {

const std::string kHeader = "Qubicle Exchange Format\nVersion 0.2\nwww.minddesk.com\n";

TEST(QefReader, ReadsSizeColoursAndVoxelsWithZTurnedAway) {
    // Qubicle's z comes toward the viewer: z = 0 is the back row, which goes to the far side.
    const std::string text = kHeader +
                             "2 3 4\n"
                             "2\n"
                             "1 0 0\n"
                             "0 0.5 1\n"
                             "0 0 0 0 1\n"
                             "1 2 3 1 0\n";
    VoxelReadResult r = ReadQef(text);
    // The model is looked at only after a good read; on failure the reader's own message is
    // printed.
    ASSERT_TRUE(r.ok) << r.error;
    const VoxelModel& m = r.model;
    EXPECT_EQ(m.size_x, 2);
    EXPECT_EQ(m.size_y, 3);
    EXPECT_EQ(m.size_z, 4);
    ASSERT_EQ(m.palette.size(), 2u);
    EXPECT_EQ(m.palette[0], (VoxelColour{255, 0, 0}));
    // 0.5 * 255 is 127.5 and must give 128, so channels are rounded, not cut off.
    EXPECT_EQ(m.palette[1], (VoxelColour{0, 128, 255}));
    ASSERT_EQ(m.voxels.size(), 2u);
    // With a depth of 4 the file's z = 0 becomes 4 - 1 - 0 = 3, and z = 3 becomes 0 below.
    EXPECT_EQ(m.voxels[0].z, 3);
    EXPECT_EQ(m.voxels[1].x, 1);
    EXPECT_EQ(m.voxels[1].y, 2);
    EXPECT_EQ(m.voxels[1].z, 0);
    EXPECT_EQ(m.voxels[1].colour, 1);
}

TEST(QefReader, CrLfEndsBlankLinesAndTabsAreAccepted) {
    const std::string text =
        "Qubicle Exchange Format\r\nVersion 0.2\r\nwww.minddesk.com\r\n1\t1 1\r\n\r\n1\r\n"
        "0.2 0.4 0.6\r\n\r\n0 0 0 0 1\r\n   \r\n";
    VoxelReadResult r = ReadQef(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.model.voxels.size(), 1u);
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, which also shows that the \r at the line end
    // did not spoil the last number.
    EXPECT_EQ(r.model.palette[0], (VoxelColour{51, 102, 153}));
}

TEST(QefReader, BadTextsAreRefusedWithTheLine) {
    // error is only a part of the message that must occur in it, so a case can leave out the line
    // number or the exact wording.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const std::string ok = kHeader + "2 2 2\n1\n1 1 1\n";
    const Case cases[] = {
        {"empty", "", "not a Qubicle Exchange Format file"},
        {"other first line", "Qubicle Binary\nVersion 0.2\nx\n", "not a Qubicle"},
        {"no version", "Qubicle Exchange Format\n2 2 2\n", "line 2: version line expected"},
        {"header only", "Qubicle Exchange Format\nVersion 0.2\n", "ends in its header"},
        {"no size", kHeader, "size line is missing"},
        {"size of two", kHeader + "2 2\n1\n", "line 4: size line"},
        {"size with a word", kHeader + "2 two 2\n", "size line"},
        {"size of four", kHeader + "2 2 2 2\n", "size line"},
        {"size 0", kHeader + "0 2 2\n", "size must be 1 to 256"},
        {"size 257", kHeader + "257 2 2\n", "size must be 1 to 256"},
        {"huge size", kHeader + "99999999999999999999 1 1\n", "size line"},
        {"no colour count", kHeader + "2 2 2\n", "colour count is missing"},
        {"no colours", kHeader + "2 2 2\n0\n", "colour count must be 1 to"},
        // A count far beyond what the text could hold: refused before a palette is made.
        {"count lies", kHeader + "2 2 2\n60000\n1 1 1\n", "fewer colour lines"},
        {"count too large", kHeader + "2 2 2\n70000\n", "colour count must be"},
        {"colour above 1", kHeader + "2 2 2\n1\n1 2 1\n", "line 6: colour values must be 0 to 1"},
        {"colour not a number", kHeader + "2 2 2\n1\n1 nan 1\n", "colour \"r g b\""},
        {"voxel outside", ok + "0 2 0 0 1\n", "line 7: voxel outside the size"},
        {"negative voxel", ok + "-1 0 0 0 1\n", "voxel outside the size"},
        {"colour past the list", ok + "0 0 0 1 1\n", "colour index outside the colour list"},
        {"voxel short", ok + "0 0 0 0\n", "voxel \"x y z colour mask\""},
        {"voxel with a fraction", ok + "0 0.5 0 0 1\n", "voxel \"x y z colour mask\""},
        {"voxel too long", ok + "0 0 0 0 1 9\n", "voxel \"x y z colour mask\""},
        {"bad mask", ok + "0 0 0 0 999\n", "bad visibility mask"},
    };
    for (const Case& c : cases) {
        VoxelReadResult r = ReadQef(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        // A refusal for another reason than the expected one fails here, and the case name tells
        // which text it was.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

}  // namespace
}  // namespace by::test
