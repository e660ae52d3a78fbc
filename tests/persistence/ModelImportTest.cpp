#include "persistence/ModelImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "persistence/BlockColours.h"
#include "persistence/ModelFile.h"
#include "player/FPController.h"
#include "tests/support/EditingFixture.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

constexpr int kTop = PlayerWorldTest::kGround + 1;  // the first free cell above the ground

// A model with one voxel of a colour at each marked cell.
VoxelModel Markers(int sx, int sy, int sz, const std::vector<std::pair<Voxel, VoxelColour>>& at) {
    VoxelModel m;
    m.size_x = sx, m.size_y = sy, m.size_z = sz;
    for (const auto& [v, c] : at) {
        Voxel voxel = v;
        voxel.colour = static_cast<uint16_t>(m.palette.size());
        m.palette.push_back(c);
        m.voxels.push_back(voxel);
    }
    return m;
}

Vector3Int Scaled(Vector3Int v, int k) {
    return {v.x * k, v.y * k, v.z * k};
}

const VoxelColour kRed{200, 30, 30}, kWhite{250, 250, 250}, kYellow{240, 220, 40};

class ModelImportTest : public EditingTest {
  protected:
    // Every world cell holding this block in the box around the player.
    std::vector<Vector3Int> Find(uint8_t block) const {
        std::vector<Vector3Int> out;
        for (int y = kTop; y < kTop + 12; ++y)
            for (int z = -12; z < 38; ++z)
                for (int x = -12; x < 38; ++x)
                    if (BlockAt(x, y, z) == block) out.push_back({x, y, z});
        return out;
    }
    void Face(float yaw) {
        Place({12.5f, kSurface + 0.05f, 12.5f});
        player->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
        fp->m_CharacterTargetRot = Quaternion::Euler(0, yaw, 0);
    }
};

TEST_F(ModelImportTest, TheModelStandsAheadOnTheGroundTurnedNeverMirrored) {
    // Left front red, right front white, left back top yellow: seen from the player the white
    // one is to the right, the yellow one further away and higher.
    const VoxelModel model =
        Markers(5, 3, 4, {{{0, 0, 0}, kRed}, {{4, 0, 0}, kWhite}, {{0, 2, 3}, kYellow}});
    struct Case {
        float yaw;
        Vector3Int forward, right;
    };
    const Case cases[] = {
        {0, {0, 0, 1}, {1, 0, 0}},    {90, {1, 0, 0}, {0, 0, -1}}, {180, {0, 0, -1}, {-1, 0, 0}},
        {270, {-1, 0, 0}, {0, 0, 1}}, {30, {0, 0, 1}, {1, 0, 0}},  // the nearest of the four
    };
    for (const Case& c : cases) {
        Face(c.yaw);
        ModelImport::Result r = ModelImport::Place(model);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.placed, 3);
        EXPECT_EQ(r.message, "model imported: 3 blocks");
        const BlockColours& colours = BlockColours::ForWorld();
        auto red = Find(colours.Nearest(kRed)), white = Find(colours.Nearest(kWhite)),
             yellow = Find(colours.Nearest(kYellow));
        ASSERT_EQ(red.size(), 1u) << c.yaw;
        ASSERT_EQ(white.size(), 1u) << c.yaw;
        ASSERT_EQ(yellow.size(), 1u) << c.yaw;
        // The front row starts kGap cells ahead of the player's cell (12, 12), on the ground.
        Vector3Int d = red[0] - Vector3Int(12, kTop, 12);
        ASSERT_EQ(ModelImport::GapFor(model), ModelImport::kGap);
        EXPECT_EQ(d.x * c.forward.x + d.z * c.forward.z, ModelImport::kGap + 1) << c.yaw;
        EXPECT_EQ(red[0].y, kTop);
        EXPECT_EQ(white[0] - red[0], Scaled(c.right, 4)) << c.yaw;
        EXPECT_EQ(yellow[0] - red[0], Scaled(c.forward, 3) + Vector3Int(0, 2, 0)) << c.yaw;
        editor->Undo();
    }
}

TEST_F(ModelImportTest, OneUndoTakesTheWholeModelBackAndEachCellIsOneRecord) {
    VoxelModel model = Markers(1, 1, 1, {});
    model.size_x = 6, model.size_y = 4, model.size_z = 5;
    model.palette = {kRed, kWhite};
    for (uint16_t y = 0; y < 4; ++y)
        for (uint16_t z = 0; z < 5; ++z)
            for (uint16_t x = 0; x < 6; ++x)
                model.voxels.push_back({x, y, z, static_cast<uint16_t>((x + y + z) % 2)});
    // Something of the player's own in the model's way: it comes back with the undo. The
    // model's front row lies gap + 1 ahead; the cell is its model cell (4, 0, 0), a red one.
    const int front = 12 + ModelImport::GapFor(model) + 1;
    SetBlock(13, kTop, front, "gold");
    const size_t before = editor->changes.size();

    ModelImport::Result r = ModelImport::Place(model);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.placed, 120);
    EXPECT_EQ(editor->changes.size(), before + 120);
    const uint8_t red = BlockColours::ForWorld().Nearest(kRed);
    const uint8_t white = BlockColours::ForWorld().Nearest(kWhite);
    EXPECT_EQ(BlockAt(13, kTop, front), red);
    EXPECT_EQ(Find(red).size(), 60u);

    editor->Undo();
    EXPECT_TRUE(Find(red).empty());
    EXPECT_TRUE(Find(white).empty());
    EXPECT_EQ(BlockAt(13, kTop, front), Id("gold"));
    EXPECT_FALSE(editor->CanUndo());
    editor->Redo();
    EXPECT_EQ(Find(red).size(), 60u);
}

TEST_F(ModelImportTest, ItStandsOnTheGroundUnderATreeOrAHill) {
    const VoxelModel model = Markers(1, 1, 1, {{{0, 0, 0}, kRed}});
    const int ahead = 12 + ModelImport::GapFor(model) + 1;
    struct Case {
        const char* block;
        int y;      // where it stands in the model's front column
        int floor;  // where the model goes
    };
    const Case cases[] = {
        {"leaves", kTop + 6, kTop},     // a crown above: under it
        {"trunk", kTop, kTop},          // a trunk on the spot: on the ground, in its place
        {"stone", kTop + 2, kTop + 3},  // a rock: on top of it
    };
    for (const Case& c : cases) {
        SetBlock(12, c.y, ahead, c.block);
        ModelImport::Placement at = ModelImport::InFrontOfPlayer(model);
        EXPECT_EQ(at.y, c.floor) << c.block;
        EXPECT_EQ(at.z, ahead) << c.block;
        SetBlock(12, c.y, ahead, "air");
    }
}

TEST_F(ModelImportTest, NothingGoesAboveTheWorldsHeight) {
    VoxelModel model = Markers(1, 1, 1, {});
    model.size_y = 120;
    model.palette = {kRed};
    for (uint16_t y = 0; y < 120; ++y) model.voxels.push_back({0, y, 0, 0});
    const size_t before = editor->changes.size();
    ModelImport::Result r = ModelImport::Place(model);
    const int height = core->chunk_y_size;
    EXPECT_EQ(r.placed, height - kTop);
    EXPECT_EQ(r.skipped, 120 - (height - kTop));
    EXPECT_EQ(editor->changes.size(), before + static_cast<size_t>(height - kTop));
    for (const Change& c : editor->changes) EXPECT_LT(c.pos.y, height);
    EXPECT_NE(r.message.find("model imported: " + std::to_string(height - kTop) + " blocks"),
              std::string::npos);
}

TEST_F(ModelImportTest, AFileThatCannotBeReadShowsItsErrorAndChangesNothing) {
    TempDir dir;
    const size_t before = editor->changes.size();
    ModelImport::Result r = ModelImport::ImportFile(dir.path() + "/none.vox");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, ReadModelFile(dir.path() + "/none.vox").error);
    EXPECT_EQ(editor->changes.size(), before);
    EXPECT_FALSE(editor->CanUndo());

    GlobalVars::gamestate = GlobalVars::GAME_READY;
    r = ModelImport::Place(Markers(1, 1, 1, {{{0, 0, 0}, kRed}}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "start a world to import a model");
}

TEST_F(ModelImportTest, TheShippedCottageIsBuiltInMatchedColours) {
    const std::string path = std::string(BLOCKYARD_SOURCE_DIR) + "/assets/models/voxel/cottage.vox";
    VoxelReadResult read = ReadModelFile(path);
    ASSERT_TRUE(read.ok) << read.error;
    ModelImport::Result r = ModelImport::ImportFile(path);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.placed, static_cast<long>(read.model.voxels.size()));
    EXPECT_EQ(r.skipped, 0);
    // Its walls are white, its roof red, its leaves green: three different blocks.
    std::vector<uint8_t> blocks = ModelImport::MatchPalette(read.model, BlockColours::ForWorld());
    const uint8_t wall = blocks[1], roof = blocks[3], leaf = blocks[9];
    EXPECT_NE(wall, roof);
    EXPECT_NE(roof, leaf);
    EXPECT_NE(wall, leaf);
}

}  // namespace
}  // namespace by::test
