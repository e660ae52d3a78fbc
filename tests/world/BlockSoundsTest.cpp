/*
 * Checks how BlockSounds turns a block into a sound family, a family into clip names, and a clip
 * into a playing source. The first suite needs only names, so it runs without a world. The later
 * tests use the world fixture's core, looking ids up by name so that they hold wherever a block
 * stands in the catalogue. Clip names are also checked against the shipped assets, since a
 * well-formed name is of no use without its file.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/Assets.h"
#include "platform/audio/AudioSource.h"
#include "tests/world/WorldFixture.h"
#include "world/BlockSounds.h"

namespace by::test {
namespace {

struct FamilyCase {
    const char* block;
    BlockFamily family;
};

class BlockFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// The name is streamed into the failure message because the enum value alone would not tell which
// block went wrong.
TEST_P(BlockFamilyTest, EachBlockSoundsLikeWhatItIsMadeOf) {
    EXPECT_EQ(BlockSounds::FamilyOf(GetParam().block), GetParam().family) << GetParam().block;
}

// Near-alike names are here on purpose: "sand" is Sand but "sandstone" is Stone, so matching on
// the start of a name is not enough, while "leaves_3" must go with "leaves". The empty name and
// "something_new" pin the fallback, which is Stone.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, BlockFamilyTest,
    ::testing::Values(
        FamilyCase{"grass", BlockFamily::Grass}, FamilyCase{"dirt", BlockFamily::Grass},
        FamilyCase{"dirt_top", BlockFamily::Grass}, FamilyCase{"leaves", BlockFamily::Grass},
        FamilyCase{"leaves_3", BlockFamily::Grass}, FamilyCase{"plant_2", BlockFamily::Grass},
        FamilyCase{"wool_red", BlockFamily::Grass}, FamilyCase{"clay", BlockFamily::Grass},
        FamilyCase{"sand", BlockFamily::Sand}, FamilyCase{"gravel", BlockFamily::Sand},
        FamilyCase{"snow", BlockFamily::Sand}, FamilyCase{"snow_block", BlockFamily::Sand},
        FamilyCase{"planks", BlockFamily::Wood}, FamilyCase{"trunk", BlockFamily::Wood},
        FamilyCase{"chair", BlockFamily::Wood}, FamilyCase{"fence", BlockFamily::Wood},
        FamilyCase{"crate", BlockFamily::Wood}, FamilyCase{"books", BlockFamily::Wood},
        FamilyCase{"oak_wood", BlockFamily::Wood}, FamilyCase{"stone", BlockFamily::Stone},
        FamilyCase{"sandstone", BlockFamily::Stone}, FamilyCase{"cobble", BlockFamily::Stone},
        FamilyCase{"bricks", BlockFamily::Stone}, FamilyCase{"ice", BlockFamily::Stone},
        FamilyCase{"window", BlockFamily::Stone}, FamilyCase{"gold", BlockFamily::Stone},
        FamilyCase{"marble", BlockFamily::Stone}, FamilyCase{"", BlockFamily::Stone},
        FamilyCase{"something_new", BlockFamily::Stone}),
    [](const auto& info) {
        // GoogleTest needs these suffixes to be non-empty, unique and made of letters, digits and
        // underscores. The empty block name therefore becomes "unnamed", and a block added above
        // must not repeat a name.
        std::string n = info.param.block;
        return n.empty() ? std::string("unnamed") : n;
    });

class BlockSoundsTest : public WorldTest {};

TEST_F(BlockSoundsTest, EveryBlockOfTheCatalogueHasShippedPlaceBreakAndStepSounds) {
    // Keeps the loop below from passing over an empty or cut-down catalogue.
    ASSERT_GT(core->block_names.size(), 40u);
    // Starts at 1 because id 0 is air, which is also what a failed name lookup returns.
    for (size_t id = 1; id < core->block_names.size(); ++id) {
        auto block = static_cast<uint8_t>(id);
        const std::string& name = core->block_names[id];
        // The lookup by id and the lookup by name are separate overloads and must agree.
        EXPECT_EQ(BlockSounds::FamilyOf(block), BlockSounds::FamilyOf(name)) << name;
        EXPECT_TRUE(Assets::Exists(BlockSounds::PlaceClipName(block))) << name;
        EXPECT_TRUE(Assets::Exists(BlockSounds::BreakClipName(block))) << name;
    }
    // Steps go by family and variant, not by block, so each pair is checked once, outside the loop
    // over ids.
    for (BlockFamily f :
         {BlockFamily::Stone, BlockFamily::Wood, BlockFamily::Grass, BlockFamily::Sand})
        for (int v = 0; v < BlockSounds::kStepVariants; ++v)
            EXPECT_TRUE(Assets::Exists(BlockSounds::StepClipName(f, v))) << BlockSounds::Name(f);
}

TEST_F(BlockSoundsTest, IdsPickTheirFamilysClipsWaterSplashesAndUnknownIdsSoundLikeStone) {
    EXPECT_EQ(BlockSounds::PlaceClipName(core->GetBlockIndex("planks")), "sounds/place_wood.ogg");
    EXPECT_EQ(BlockSounds::BreakClipName(core->GetBlockIndex("sand")), "sounds/break_sand.ogg");
    // Water has its own clip in place of a family's, the same one for placing and breaking.
    EXPECT_EQ(BlockSounds::PlaceClipName(core->GetBlockIndex("water")), "sounds/splash.ogg");
    EXPECT_EQ(BlockSounds::BreakClipName(core->GetBlockIndex("water")), "sounds/splash.ogg");
    EXPECT_EQ(BlockSounds::FamilyOf(static_cast<uint8_t>(250)), BlockFamily::Stone);
    // Variants count from 0 in code but from 1 in file names, so variant 2 is the file ending in
    // 3.
    EXPECT_EQ(BlockSounds::StepClipName(BlockFamily::Grass, 2), "sounds/step_grass_3.ogg");
}

TEST_F(BlockSoundsTest, PlacingAndBreakingPlayOneShotsWhereTheBlockIs) {
    Vector3 at{4.5f, 20.5f, -3.5f};
    AudioSource* placed = BlockSounds::PlayPlace(core->GetBlockIndex("trunk"), at);
    AudioSource* broken = BlockSounds::PlayBreak(core->GetBlockIndex("grass"), at);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(broken, nullptr);
    // A loaded clip goes by its file name without folder or extension: "sounds/place_wood.ogg"
    // becomes "place_wood".
    EXPECT_EQ(placed->clip->name(), "place_wood");
    EXPECT_EQ(broken->clip->name(), "break_grass");
    EXPECT_EQ(placed->transform().position(), at);
    EXPECT_EQ(placed->spatialBlend, 1.0f);
    EXPECT_TRUE(placed->isPlaying());
    // A little varied in pitch, never far from the sound as made.
    EXPECT_NEAR(placed->pitch, 1.0f, 0.061f);
    // Two sounds played one after the other must not share a pitch, so a constant pitch of 1 would
    // pass the range check above but fail here.
    EXPECT_NE(placed->pitch, broken->pitch);
    // The clip is loaded once for the run.
    EXPECT_EQ(BlockSounds::PlayPlace(core->GetBlockIndex("planks"), at)->clip, placed->clip);
}

TEST_F(BlockSoundsTest, FootstepsNeverRepeatTheVariantJustHeardAndUseThemAll) {
    std::set<std::string> heard;
    // Empty at first, so the first step has nothing to repeat.
    std::string last;
    for (int i = 0; i < 30; ++i) {
        AudioSource* s = BlockSounds::PlayStep(BlockFamily::Sand, {0.0f, 0.0f, 0.0f}, 0.3f);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->volume, 0.3f);
        EXPECT_NE(s->clip->name(), last) << i;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(s->clip->name().rfind("step_sand_", 0), 0u);
        last = s->clip->name();
        heard.insert(last);
    }
    // The set drops repeats, so its size reaches the variant count only if each variant was heard.
    // Alternating between two would satisfy the check on repeats but not this one when there are
    // more.
    EXPECT_EQ(heard.size(), static_cast<size_t>(BlockSounds::kStepVariants));
}

}  // namespace
}  // namespace by::test
