#include "persistence/BlockColours.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Texture.h"
#include "tests/support/EditingFixture.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

// A 4 x 4-cell atlas of 2 x 2-pixel cells, each cell one colour (or see-through).
class SmallAtlas {
  public:
    SmallAtlas() : texture(8, 8) {}
    void Fill(int col, int row, Color c) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) texture.SetPixel(col * 2 + x, row * 2 + y, c);
    }
    Texture texture;
};

UVRow Same(int col, int row) {
    return {col, row, col, row, col, row, col, row, col, row, col, row};
}

TEST(BlockColours, AveragesEachBlocksCellsAndLeavesOutTheUnfit) {
    SmallAtlas atlas;
    atlas.Fill(0, 0, Color(1, 0, 0, 1));  // red
    atlas.Fill(1, 0, Color(0, 0, 1, 1));  // blue
    atlas.Fill(2, 0, Color(0, 1, 0, 1));  // green
    atlas.Fill(3, 0, Color(0, 0, 0, 0));  // see-through
    atlas.Fill(0, 1, Color(1, 1, 1, 1));  // white
    // A cell of black and white texels: its average is the light grey the eye sees, mixed in
    // linear light (sRGB 188), not the dark grey of the stored numbers' mean (128).
    atlas.texture.SetPixel(2, 2, Color(0, 0, 0, 1));
    atlas.texture.SetPixel(3, 2, Color(1, 1, 1, 1));
    atlas.texture.SetPixel(2, 3, Color(0, 0, 0, 1));
    atlas.texture.SetPixel(3, 3, Color(1, 1, 1, 1));
    UVRow grassLike = Same(1, 0);
    grassLike[UV_TOP] = 2, grassLike[UV_TOP + 1] = 0;  // green top, blue sides
    const std::vector<UVRow> rows = {Same(0, 0), Same(0, 0), grassLike, Same(3, 0),
                                     Same(1, 0), Same(0, 1), Same(1, 1)};
    //                                 air        red         two-coloured see-through
    //                                 blue (not usable)      white       chequer
    const std::vector<bool> usable = {true, true, true, true, false, true, true};
    BlockColours colours = BlockColours::Measure(atlas.texture, 4, rows, usable);
    std::vector<uint8_t> ids;
    for (const auto& e : colours.entries()) ids.push_back(e.block);
    EXPECT_EQ(ids, (std::vector<uint8_t>{1, 5, 6}));
    EXPECT_EQ(colours.entries()[0].rgb, (VoxelColour{255, 0, 0}));
    EXPECT_NEAR(colours.entries()[2].rgb.r, 188, 1);

    EXPECT_EQ(colours.Nearest({230, 20, 10}), 1);
    EXPECT_EQ(colours.Nearest({250, 250, 240}), 5);
    // Nothing blue remains to match: blue goes to the nearest of what is left.
    EXPECT_NE(colours.Nearest({0, 0, 255}), 4);
}

TEST(BlockColours, NearestIsPerceptual) {
    // Dark navy against black and a mid blue: by sRGB numbers navy (0, 0, 90) is nearer
    // black (distance 90 against 110), to the eye it is a blue.
    SmallAtlas atlas;
    atlas.Fill(0, 0, Color(0, 0, 0, 1));
    atlas.Fill(1, 0, Color(0, 0, 200 / 255.0f, 1));
    BlockColours colours = BlockColours::Measure(
        atlas.texture, 4, {Same(0, 0), Same(0, 0), Same(1, 0)}, {true, true, true});
    EXPECT_EQ(colours.Nearest({0, 0, 90}), 2);
}

using WorldColoursTest = EditingTest;

TEST_F(WorldColoursTest, TheWorldsBlocksAreMeasuredOnceWithoutUnfitKinds) {
    const BlockColours& colours = BlockColours::ForWorld();
    ASSERT_FALSE(colours.entries().empty());
    auto has = [&](const std::string& name) {
        uint8_t id = Id(name);
        return std::any_of(colours.entries().begin(), colours.entries().end(),
                           [id](const BlockColours::Entry& e) { return e.block == id; });
    };
    for (const char* name : {"wool_red", "wool_white", "stone", "planks", "bricks"})
        EXPECT_TRUE(has(name)) << name;
    for (const char* name : {"air", "water", "leaves", "window", "plant_1", "chair", "fence",
                             "books", "grass", "trunk"})
        EXPECT_FALSE(has(name)) << name;
    EXPECT_EQ(colours.Nearest({200, 30, 30}), Id("wool_red"));
    EXPECT_EQ(colours.Nearest({40, 60, 200}), Id("wool_blue"));
    // Each block's own average finds that block again.
    for (const BlockColours::Entry& e : colours.entries())
        EXPECT_EQ(colours.Nearest(e.rgb), e.block) << core->block_names[e.block];
    // Kept: the same table while the catalogue and atlas stay.
    EXPECT_EQ(&BlockColours::ForWorld(), &colours);
}

}  // namespace
}  // namespace by::test
