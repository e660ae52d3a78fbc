/*
 * Starts worlds that come with something already built and checks the change records this leaves
 * in the editor. Structures gets its content from asset files or from a template of named cubes,
 * and the tests follow both through GameCore and once through CubesBuilder. Cube positions are
 * turned into a chunk origin plus a cell inside that chunk, and names into block numbers, so most
 * checks are about those two steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/StandaloneObject.h"
#include "persistence/CubesBuilder.h"
#include "persistence/Structures.h"
#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "scenes/GameStructures.h"
#include "tests/persistence/SavesFixture.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

class StructuresTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        structures = core->gameObject().GetComponent<Structures>();
        ASSERT_NE(structures, nullptr);
        // The heights expected below follow from this 12: the castle starts at it, builder cubes
        // one above.
        core->flat_center_height = 12;
    }
    // A copy, so it can be indexed and stays the same if the editor's log changes.
    std::vector<Change> Records() const {
        return std::vector<Change>(editor->changes.begin(), editor->changes.end());
    }
    Structures* structures = nullptr;
};

TEST_F(StructuresTest, TheShippedCastleComesInFrontOfTheStartWithTheSeedKept) {
    core->seed = 5555;
    core->StartWithStructures();
    EXPECT_TRUE(core->flat_center);
    EXPECT_EQ(core->seed, 5555);
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
    std::vector<Change> records = Records();
    // Without a minimum, an empty log would pass the loop below unchecked.
    ASSERT_GT(records.size(), 1000u);
    for (const Change& c : records) {
        // A record's cell counts from the corner of its chunk, and the chunk's y is its offset
        // along world z.
        float x = c.chunk.x + c.pos.x, z = c.chunk.y + c.pos.z;
        // In front of the start point (0, 0) facing +z, inside the flat centre.
        EXPECT_GT(z, 10);
        EXPECT_LT(z, 50);
        EXPECT_GE(x, -25);
        EXPECT_LT(x, 25);
        EXPECT_GE(c.pos.y, 12);
        // An unknown name turns into block 0, which would dig a hole instead of building.
        ASSERT_NE(c.block, 0) << "every name of the castle is a block of the catalogue";
    }
    EXPECT_FALSE(Debug::Contains("structure error"));
}

TEST_F(StructuresTest, AShippedWorldSetsTheSeedThePlayerAndItsObjects) {
    // With the structure file name empty, the single edit of the world file is all that reaches
    // the log.
    structures->qef_u_data_file.clear();
    structures->changes_data_file = "test_world.txt";
    structures->npc_data_file = "test_npcs.txt";
    // Asset names are looked up in the test's own data folder from here on, where the two files
    // are written.
    Assets::SetRoot(dataDir());
    Write(dataDir() + "/test_world.txt", "777 1 14 2\n\n3 20 4 0 0 0 1 0 0 0 1\n1 15 1 0 0 4 0\n");
    Write(dataDir() + "/test_npcs.txt", "1 12.5 17 16.5 0 0 0\n");
    core->StartWithStructures();
    EXPECT_EQ(core->seed, 777);
    EXPECT_EQ(core->flat_center_height, 14);
    // y = 20 from the player line plus the 2 that loading adds; the blank line before it is
    // skipped.
    EXPECT_FLOAT_EQ(Position().y, 22.0f);
    EXPECT_EQ(editor->changes.size(), 1u);
    EXPECT_EQ(FindObjectsOfType<StandaloneObject>().size(), 1u);
}

TEST_F(StructuresTest, ABadStructureSaysSoAndKeepsWhatCameBefore) {
    Assets::SetRoot(dataDir());
    structures->qef_u_data_file = "bad.txt";
    Write(dataDir() + "/bad.txt", "1\nstone\n0 0 0 0 1\n0 0 0 5 1\n");
    core->StartWithStructures();
    EXPECT_EQ(editor->changes.size(), 1u);
    EXPECT_TRUE(Shown("structure error"));
    EXPECT_TRUE(Debug::Contains("bad.txt:4: a voxel names block 5 of a table of 1"));
    // A bad structure does not stop the world from starting.
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
}

// A template of three cubes: on the ground, halfway between cells, and of a name the
// catalogue lacks.
Template ThreeCubes() {
    // Each line is a name and x y z; the "#" line and the blank one make no cube.
    return MakeBuilderTemplate("# test\nstone 0 0 0\nplanks 2.5 1.5 -0.5\n\nmarzipan 30 0 4\n");
}

TEST_F(StructuresTest, BuilderCubesLandOneAboveTheFlatCentreAtTheirCellsRoundedDown) {
    structures->cubesBuilderPfb = ThreeCubes();
    core->StartWithCubesBuilder();
    std::vector<Change> records = Records();
    ASSERT_EQ(records.size(), 3u);
    // Flat centre 12, plus 1, plus the cube's own y of 0.
    EXPECT_EQ(records[0].pos, Vector3(0, 13, 0));
    EXPECT_EQ(records[0].block, Id("stone"));
    // y is 13 + 1.5 = 14.5, rounded down to 14. z = -0.5 goes down to -1, not to 0, which is cell
    // 24 of the chunk starting at -25.
    EXPECT_EQ(records[1].pos, Vector3(2, 14, 24));
    EXPECT_EQ(records[1].chunk, Vector2(0, -25));
    EXPECT_EQ(records[1].block, Id("planks"));
    // x = 30 lies past the first chunk of 25 cells: chunk 25, cell 5.
    EXPECT_EQ(records[2].pos, Vector3(5, 13, 4));
    EXPECT_EQ(records[2].chunk, Vector2(25, 0));
    // The unknown name still leaves a record, with block 0.
    EXPECT_EQ(records[2].block, 0);
    EXPECT_EQ(GameObject::Find("cubes_builder(Clone)"), nullptr);  // the copy is gone
}

TEST_F(StructuresTest, CubesBuilderStartsARunningWorldOnTheRunningPanel) {
    auto* builder = core->gameObject().GetComponent<CubesBuilder>();
    ASSERT_NE(builder, nullptr);
    // The builder has a template field of its own, apart from the one in Structures.
    builder->cubesBuilderPfb = ThreeCubes();
    editor->DoChange({1, 1, 1}, {100, 100}, 4, 0);
    // Flat centre, log and panel are all put in the wrong state first, so Create has to set each
    // of them itself.
    core->flat_center = false;
    ui->SetPanel("pnl_title");
    builder->Create();
    EXPECT_TRUE(core->flat_center);
    EXPECT_EQ(editor->changes.size(), 3u);  // the earlier world's record went with the reset
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
}

TEST_F(StructuresTest, TheShippedBuilderPlotStandsOnTheGround) {
    core->StartWithCubesBuilder();
    std::vector<Change> records = Records();
    ASSERT_GT(records.size(), 100u);
    // Starts above any possible height, so the first record replaces it.
    float lowest = 1e9f;
    for (const Change& c : records) lowest = std::min(lowest, c.pos.y);
    EXPECT_EQ(lowest, 13.0f);
}

}  // namespace
}  // namespace by::test
