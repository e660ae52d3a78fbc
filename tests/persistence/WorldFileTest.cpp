/*
 * Checks the text forms of a world and of its objects, both as written by the Format functions and
 * as read back through SplitLines and the line readers. A world is a settings line, a player line
 * and then one line per change; an objects file is one line per object. At a bad line the result
 * holds an error and that line's index next to all that was read before it, and settings or a
 * player not reached stay empty optionals.
 */
#include "persistence/WorldFile.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/TextLines.h"
#include "world/ChangeLog.h"

namespace by {
namespace {

WorldRead Read(const std::string& text) {
    // Empty lines keep their place in this split, so the index in an error matches the text.
    return ReadWorldLines(SplitLines(text, false));
}

TEST(WorldFile, TheLinesAreSettingsPlayerThenOneChangePerRecordInLogOrder) {
    // A change is written as cell, chunk, block and rotation, seven numbers; the player as a
    // position and two rotations, eleven. Whole floats lose their decimal point: -3.0f becomes -3.
    ChangeLog log;
    log.push_back(Change({3, 27, 15}, {-16, 32}, 5, 0));
    log.push_back(Change({0, 0.5f, 24}, {25, -50}, 255, 3));
    WorldSettingsLine settings{1234, true, 16, 3};
    PlayerLine player{
        {12.5f, 17.25f, -3.0f}, {0.1f, 0, 0, 0.9949874f}, {0, 0.7071068f, 0, 0.7071068f}};
    EXPECT_EQ(FormatWorldFile(settings, player, log),
              "1234 1 16 3\n"
              "12.5 17.25 -3 0.1 0 0 0.9949874 0 0.7071068 0 0.7071068\n"
              "3 27 15 -16 32 5 0\n"
              "0 0.5 24 25 -50 255 3\n");
}

TEST(WorldFile, AWorldWithoutEditsIsTwoLinesAndReadsBackWhole) {
    ChangeLog log;
    std::string text = FormatWorldFile({7, false, -2, 0}, {}, log);
    WorldRead r = Read(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(SplitLines(text, false).size(), 2u);
    EXPECT_EQ(*r.seed, 7);
    EXPECT_FALSE(*r.flat_center);
    EXPECT_EQ(*r.flat_center_height, -2);
    EXPECT_TRUE(r.player.has_value());
    EXPECT_TRUE(r.changes.empty());
}

struct PartialCase {
    const char* name;
    const char* text;
    bool ok;
    bool seed, flat, height, size, player;
    size_t changes;
    // Counted from 0, so 1 is the player line.
    size_t error_line;
};

// What a world file gives up to its first bad line: everything before it.
TEST(WorldFile, ReadingStopsAtTheFirstBadLineKeepingWhatCameBefore) {
    const PartialCase cases[] = {
        {"seed only", "5\n", true, true, false, false, false, false, 0, 0},
        {"two fields", "5 1\n", false, true, true, false, false, false, 0, 0},
        {"three fields", "5 1 16\n", false, true, true, true, false, false, 0, 0},
        {"bad seed", "x 1 16 2\n", false, false, false, false, false, false, 0, 0},
        {"empty first line", "\n", false, false, false, false, false, false, 0, 0},
        {"short player", "5 1 16 2\n1 2 3\n", false, true, true, true, true, false, 0, 1},
        {"empty change line", "5 0 16 2\n1 2 3 0 0 0 1 0 0 0 1\n\n1 1 1 0 0 1 0\n", false, true,
         true, true, true, true, 0, 2},
        {"bad block", "5 0 16 2\n1 2 3 0 0 0 1 0 0 0 1\n1 1 1 0 0 1 0\n1 1 1 0 0 256 0\n", false,
         true, true, true, true, true, 1, 3},
        {"short change", "5 0 16 2\n1 2 3 0 0 0 1 0 0 0 1\n1 1 1 0 0 1\n", false, true, true, true,
         true, true, 0, 2},
        {"extra fields ignored", "5 0 16 2 9 9\n1 2 3 0 0 0 1 0 0 0 1 7\n1 1 1 0 0 1 0 x\n", true,
         true, true, true, true, true, 1, 0},
        {"CR LF ends", "5 0 16 2\r\n1 2 3 0 0 0 1 0 0 0 1\r\n1 1 1 0 0 1 0\r\n", true, true, true,
         true, true, true, 1, 0},
    };
    for (const PartialCase& c : cases) {
        WorldRead r = Read(c.text);
        EXPECT_EQ(r.ok(), c.ok) << c.name;
        EXPECT_EQ(r.seed.has_value(), c.seed) << c.name;
        EXPECT_EQ(r.flat_center.has_value(), c.flat) << c.name;
        EXPECT_EQ(r.flat_center_height.has_value(), c.height) << c.name;
        EXPECT_EQ(r.flat_center_size.has_value(), c.size) << c.name;
        EXPECT_EQ(r.player.has_value(), c.player) << c.name;
        EXPECT_EQ(r.changes.size(), c.changes) << c.name;
        if (!c.ok) {
            // 99 turns a missing index into a plain mismatch, where reading the empty optional
            // would be undefined.
            EXPECT_EQ(r.error_line.value_or(99), c.error_line) << c.name;
        }
    }
}

TEST(WorldFile, CommaDecimalsFromAnotherLocaleRead) {
    // Spaces part the fields, so a comma inside one can only be a decimal mark.
    WorldRead r = Read("5 1 16 2\n1,5 2 3 0 0 0 1 0 0,7071068 0 0,7071068\n3 27 15 -16 32 5 0\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.player->position.x, 1.5f);
    EXPECT_FLOAT_EQ(r.player->character.y, 0.7071068f);
}

TEST(WorldFile, RotationsAreQuarterTurnsWhateverTheFileSays) {
    // Seven quarter turns are a full turn and three more, so 7 must come back as 3. The settings
    // line is a lone seed here, and the lines after it are still read.
    WorldRead r = Read("5\n0 0 0 0 0 0 1 0 0 0 1\n1 2 3 0 0 4 7\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.changes[0].rot, 3);
}

TEST(ObjectsFile, ObjectsRoundTripAndStopAtTheirFirstBadLine) {
    std::vector<SavedObject> objects = {{3, {12.5f, 17, -4.25f}, {0, 90, 0}},
                                        {1, {-1, 2, 3}, {270, 180, 0.5f}}};
    std::string text = FormatObjectsFile(objects);
    EXPECT_EQ(text, "3 12.5 17 -4.25 0 90 0\n1 -1 2 3 270 180 0.5\n");
    ObjectsRead r = ReadObjectLines(SplitLines(text, false));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[1].euler.x, 270.0f);

    // The text already ends in a line break, so the added one makes an empty line at index 2,
    // after the two good objects and before a third that is not reached.
    ObjectsRead bad = ReadObjectLines(SplitLines(text + "\n2 1 1 1 0 0 0\n", false));
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(*bad.error_line, 2u);  // the empty line
    EXPECT_EQ(bad.objects.size(), 2u);
    EXPECT_TRUE(ReadObjectLines(SplitLines("", false)).ok());
}

}  // namespace
}  // namespace by
