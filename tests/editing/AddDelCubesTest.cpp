#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "editing/StandaloneObject.h"
#include "editing/Talk.h"
#include "editing/Vehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Text.h"
#include "tests/support/EditingFixture.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/ChunkRebuilds.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

// The player stands at (12.5, kSurface, 12.5) on ground whose top cells are at y =
// PlayerWorldTest::kGround.
constexpr int kTop = PlayerWorldTest::kGround + 1;  // the first free cell above the ground
constexpr float fTop = kTop;

using AddTest = EditingTest;

TEST_F(AddTest, TheBlockGoesInFrontOfTheAimedFaceAndIsRecordedAndSolid) {
    editor->current_block = Id("stone");
    AimAtFace({12, PlayerWorldTest::kGround, 15}, {0, 1, 0});
    editor->AddCube();
    EXPECT_EQ(BlockAt(12, kTop, 15), Id("stone"));
    ASSERT_FALSE(editor->changes.empty());
    const Change& c = editor->changes.back();
    EXPECT_EQ(c.pos, Vector3(12, kTop, 15));
    EXPECT_EQ(c.chunk, Vector2(0, 0));
    EXPECT_EQ(c.block, Id("stone"));
    // Rebuilt at once: a ray from above now stops on the new block's top.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({12.5f, 40.0f, 15.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, kTop + 1.0f, 1e-3f);
}

TEST_F(AddTest, ACellTooNearThePlayerIsRefused) {
    struct Case {
        Vector3Int cell;  // aimed at its top face; the new block goes above it
        bool placed;
    };
    const Case cases[] = {
        {{12, PlayerWorldTest::kGround, 12},
         false},  // under the feet: the block would stand in the body
        {{13, PlayerWorldTest::kGround, 12}, true},  // beside the feet
    };
    editor->current_block = Id("bricks");
    for (const Case& c : cases) {
        size_t before = editor->changes.size();
        AimAtFace(c.cell, {0, 1, 0});
        editor->AddCube();
        EXPECT_EQ(BlockAt(c.cell.x, kTop, c.cell.z) == Id("bricks"), c.placed) << c.cell.x;
        EXPECT_EQ(editor->changes.size(), before + (c.placed ? 1 : 0));
    }
}

TEST_F(AddTest, OnAChunkBorderTheBlockGoesIntoTheNeighbourAndOnlyItIsRebuilt) {
    Place({27.5f, kSurface + 0.5f, 12.5f});  // in the chunk at 25
    ASSERT_TRUE(Land());
    SetBlock(24, kTop, 12, "stone");  // the last column of the chunk at 0
    Chunk* west = ChunkAt(24, 12);
    Chunk* east = ChunkAt(25, 12);
    ASSERT_NE(west, east);
    MeshPtr westMesh = west->gameObject().GetComponent<MeshFilter>()->mesh;
    MeshPtr eastMesh = east->gameObject().GetComponent<MeshFilter>()->mesh;

    editor->current_block = Id("planks");
    AimAtFace({24, kTop, 12}, {1, 0, 0});
    editor->AddCube();
    EXPECT_EQ(BlockAt(25, kTop, 12), Id("planks"));
    EXPECT_EQ(editor->changes.back().chunk, Vector2(25, 0));
    EXPECT_EQ(editor->changes.back().pos, Vector3(0, kTop, 12));
    EXPECT_EQ(west->gameObject().GetComponent<MeshFilter>()->mesh, westMesh);
    EXPECT_NE(east->gameObject().GetComponent<MeshFilter>()->mesh, eastMesh);
}

TEST_F(AddTest, ANewBlockTakesTheRotationLeftInItsCell) {
    SetBlock(12, kTop, 15, "bricks");
    AimAtFace({12, kTop, 15}, {0, 0, -1});
    editor->RotateCube();
    editor->DelCube();
    EXPECT_EQ(BlockAt(12, kTop, 15), 0);
    EXPECT_EQ(RotAt(12, kTop, 15), 1);
    editor->current_block = Id("stone");
    AimAtFace({12, PlayerWorldTest::kGround, 15}, {0, 1, 0});
    editor->AddCube();
    EXPECT_EQ(BlockAt(12, kTop, 15), Id("stone"));
    EXPECT_EQ(RotAt(12, kTop, 15), 1);
    EXPECT_EQ(editor->changes.back().rot, 1);
}

TEST_F(AddTest, BlockIdsThatNameNoBlockAndCellsOutsideTheWorldChangeNothing) {
    size_t before = editor->changes.size();
    AimAtFace({12, PlayerWorldTest::kGround, 15}, {0, 1, 0});
    editor->current_block = 200;  // past the catalogue
    editor->AddCube();
    editor->AddCube(12, kTop, 16);
    editor->BoxOfCubes({10, fTop, 10}, {11, fTop, 11}, 222);
    editor->current_block = Id("stone");
    editor->AddCube(12, 100, 15);  // above the world's height
    editor->AddCube(12, -1, 15);
    editor->AddCube(500, kTop, 15);  // no chunk there
    EXPECT_EQ(editor->changes.size(), before);
    EXPECT_EQ(BlockAt(12, kTop, 15), 0);
    EXPECT_EQ(BlockAt(12, kTop, 16), 0);
    // Only the low 8 bits of the current block count.
    editor->current_block = 256 + Id("stone");
    editor->AddCube(12, kTop, 16);
    EXPECT_EQ(BlockAt(12, kTop, 16), Id("stone"));
}

// The sounds at the cell that changed: the block's family when placed, the lost block's when
// broken, none for an edit that changed nothing.
TEST_F(AddTest, EditsSoundAtTheirCell) {
    auto playing = [](const std::string& clip) -> AudioSource* {
        for (AudioSource* s : FindObjectsOfType<AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name() == clip) return s;
        return nullptr;
    };
    editor->current_block = Id("planks");
    AimAtFace({12, PlayerWorldTest::kGround, 15}, {0, 1, 0});
    editor->AddCube();
    AudioSource* placed = playing("place_wood");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().position(), Vector3(12.5f, kTop + 0.5f, 15.5f));
    AimAtFace({12, kTop, 15}, {0, 0, -1});
    editor->DelCube();
    EXPECT_NE(playing("break_wood"), nullptr);
    AimAt({12.5f, 500.0f, 13.0f});
    size_t before = FindObjectsOfType<AudioSource>().size();
    editor->DelCube();
    EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), before);
}

using DeleteTest = EditingTest;

TEST_F(DeleteTest, APlantOnTheAimedBlockGoesFirstThenTheBlock) {
    SetBlock(12, kTop, 15, "stone");
    SetBlock(12, kTop + 1, 15, "plant_2");
    AimAtFace({12, kTop, 15}, {0, 0, -1});
    editor->DelCube();
    EXPECT_EQ(BlockAt(12, kTop + 1, 15), 0);
    EXPECT_EQ(BlockAt(12, kTop, 15), Id("stone"));
    EXPECT_EQ(editor->changes.back().pos, Vector3(12, kTop + 1, 15));
    editor->DelCube();
    EXPECT_EQ(BlockAt(12, kTop, 15), 0);
    EXPECT_EQ(editor->changes.back().block, 0);
}

TEST_F(DeleteTest, TheLowestLayerCanGoAndTheSkyDeletesNothing) {
    Place({12.5f, 1.5f, 12.5f});  // down a shaft to the bottom of the world
    for (int y = 0; y <= PlayerWorldTest::kGround; ++y) SetBlock(12, y, 12, "air");
    SetBlock(12, 0, 13, "stone");
    Place({12.5f, 1.5f, 12.5f});
    AimAtFace({12, 0, 13}, {0, 0, -1});
    editor->DelCube();
    EXPECT_EQ(BlockAt(12, 0, 13), 0);

    size_t before = editor->changes.size();
    AimAt({12.5f, 500.0f, 12.5f});
    editor->DelCube();
    editor->RotateCube();
    EXPECT_EQ(editor->changes.size(), before);
}

TEST_F(DeleteTest, FourTurnsComeBackToTheStartWithOneRecord) {
    SetBlock(12, kTop, 15, "bricks");
    AimAtFace({12, kTop, 15}, {0, 0, -1});
    std::vector<int> rots;
    for (int i = 0; i < 4; ++i) {
        editor->RotateCube();
        rots.push_back(RotAt(12, kTop, 15));
    }
    EXPECT_EQ(rots, (std::vector<int>{1, 2, 3, 0}));
    int records = 0;
    for (const Change& c : editor->changes) records += c.pos == Vector3(12, kTop, 15);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(editor->changes.back().rot, 0);
    EXPECT_EQ(editor->changes.back().block, Id("bricks"));
}

class BoxTest : public EditingTest {
  protected:
    // A message label with this text is on screen.
    static bool Shown(const std::string& text) {
        for (Text* t : FindObjectsOfType<Text>())
            if (t->text == text) return true;
        return false;
    }
    // The cells of the records the last operation added, in log order.
    std::vector<Vector3> NewCells(size_t before) {
        std::vector<Vector3> cells;
        size_t i = 0;
        for (const Change& c : editor->changes)
            if (i++ >= before) cells.push_back(c.pos);
        return cells;
    }
};

TEST_F(BoxTest, CellsGoYThenZThenXWithCornersTruncatedTowardZero) {
    struct Case {
        Vector3 a, b;
        std::vector<Vector3> cells;
    };
    const float y = kTop;
    const Case cases[] = {
        {{2, y, 3}, {0, y, 3}, {{0, y, 3}, {1, y, 3}, {2, y, 3}}},
        {{1, y, 1}, {1, y, 1}, {{1, y, 1}}},
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {{0, 0, 0}}},
        {{5.9f, y + 1.7f, 6.2f}, {5, y, 5}, {{5, y, 5}, {5, y, 6}, {5, y + 1, 5}, {5, y + 1, 6}}},
        {{8, y, 8},
         {9, y + 1, 9},
         {{8, y, 8},
          {9, y, 8},
          {8, y, 9},
          {9, y, 9},
          {8, y + 1, 8},
          {9, y + 1, 8},
          {8, y + 1, 9},
          {9, y + 1, 9}}},
    };
    for (const Case& c : cases) {
        size_t before = editor->changes.size();
        editor->BoxOfCubes(c.a, c.b, Id("clay"));
        EXPECT_EQ(NewCells(before), c.cells);
        for (const Vector3& cell : c.cells)
            EXPECT_EQ(BlockAt(int(cell.x), int(cell.y), int(cell.z)), Id("clay"));
    }
    EXPECT_EQ(editor->current_block, Id("clay"));
}

TEST_F(BoxTest, ABoxOverTwoChunksFillsBoth) {
    editor->BoxOfCubes({20, fTop, 10}, {29, fTop + 2, 11}, Id("marble"));
    for (int x = 20; x <= 29; ++x)
        for (int y = kTop; y <= kTop + 2; ++y)
            for (int z = 10; z <= 11; ++z) ASSERT_EQ(BlockAt(x, y, z), Id("marble")) << x;
    EXPECT_EQ(editor->last_box_skipped, 0);
    // Both chunks show it: rays stop on the box's top on either side of the border.
    for (float x : {24.5f, 25.5f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 60.0f, 10.5f}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, kTop + 3.0f, 1e-3f);
    }
}

TEST_F(BoxTest, CellsOutsideTheLoadedWorldAreSkippedAndSaidAndNotRecorded) {
    struct Case {
        Vector3 a, b;
        int set, skipped;
    };
    const Case cases[] = {
        {{10, 98, 10}, {10, 101, 10}, 2, 2},       // 98 and 99 exist, 100 and 101 do not
        {{300, fTop, 10}, {302, fTop, 10}, 0, 3},  // no chunk loaded there
        {{95, fTop, 10}, {105, fTop, 10}, 5, 6},   // the patch ends at 99
    };
    for (const Case& c : cases) {
        size_t before = editor->changes.size();
        editor->BoxOfCubes(c.a, c.b, Id("stone"));
        EXPECT_EQ(editor->changes.size() - before, static_cast<size_t>(c.set)) << c.a.x;
        EXPECT_EQ(editor->last_box_skipped, c.skipped) << c.a.x;
        std::string said =
            std::to_string(c.skipped) + " cells skipped: not loaded or out of height";
        EXPECT_TRUE(Shown(said)) << said;
    }
}

// A large fill writes its cells and records in its own frame; its chunks are brought up to
// date over the next frames, a part a frame here, the chunk nearest the player first. Until
// then rays meet the old ground there, and edits in between see the new cells.
TEST_F(BoxTest, ALargeFillIsShownChunkByChunkNearestFirstAndItsCellsAreThereAtOnce) {
    core->rebuild_share_ms = 1e-6f;  // one part a frame
    // 20 x 12 x 20 cells over the corner of four chunks, above the ground; the player stands
    // in the chunk at (0, 0).
    const Vector3 lo{15, fTop, 15}, hi{34, fTop + 11, 34};
    const size_t before = editor->changes.size();
    auto topAt = [](float x, float z) {
        RaycastHit hit;
        return Physics::Raycast({x, 60.0f, z}, {0, -1, 0}, hit) ? hit.point.y : -1.0f;
    };
    // Down onto every column of the box and the ring just outside it.
    auto tops = [&](float inside, float outside) {
        for (int x = 14; x <= 35; ++x)
            for (int z = 14; z <= 35; ++z) {
                const bool in = x >= 15 && x <= 34 && z >= 15 && z <= 34;
                ASSERT_NEAR(topAt(x + 0.5f, z + 0.5f), in ? inside : outside, 1e-3f)
                    << x << " " << z;
            }
    };
    auto finish = [&] {
        int frames = 0;
        while (ChunkRebuilds::waiting() > 0 && frames < 40) Frames(1), ++frames;
        EXPECT_EQ(ChunkRebuilds::waiting(), 0u);
        return frames;
    };
    editor->BoxOfCubes(lo, hi, Id("stone"));
    EXPECT_EQ(ChunkRebuilds::waiting(), 4u);
    EXPECT_FALSE(editor->changes.settled());
    EXPECT_EQ(editor->changes.size() - before, 20u * 12 * 20);
    EXPECT_EQ(BlockAt(15, kTop, 15), Id("stone"));
    EXPECT_EQ(BlockAt(34, kTop + 11, 34), Id("stone"));
    EXPECT_EQ(editor->changes.back().pos, Vector3(9, kTop + 11, 9));  // (34, 34) in (25, 25)
    EXPECT_NEAR(topAt(15.5f, 15.5f), fTop, 1e-3f);  // not yet rebuilt: the old ground
    Frames(1);
    EXPECT_NEAR(topAt(15.5f, 15.5f), kTop + 12.0f, 1e-3f);  // the player's chunk first
    EXPECT_NEAR(topAt(34.5f, 34.5f), fTop, 1e-3f);          // the farthest still waits
    // An edit of a waiting chunk builds it whole, from the new cells.
    editor->current_block = Id("gold");
    editor->AddCube(34, kTop + 12, 34);
    EXPECT_NEAR(topAt(34.5f, 34.5f), kTop + 13.0f, 1e-3f);
    EXPECT_NEAR(topAt(30.5f, 30.5f), kTop + 12.0f, 1e-3f);
    EXPECT_GE(finish(), 1);
    EXPECT_NEAR(topAt(34.5f, 34.5f), kTop + 13.0f, 1e-3f);
    editor->Undo();  // the gold block
    tops(kTop + 12.0f, fTop);
    EXPECT_TRUE(editor->changes.settled());
    // Undone, the same: the cells back at once, the meshes over the next frames.
    editor->Undo();
    EXPECT_EQ(BlockAt(15, kTop, 15), 0);
    EXPECT_EQ(BlockAt(34, kTop + 11, 34), 0);
    // The box's records and the gold block's say air now.
    EXPECT_EQ(editor->changes.size() - before, 20u * 12 * 20 + 1);
    EXPECT_EQ(editor->changes.back().block, 0);
    EXPECT_GE(finish(), 3);
    tops(fTop, fTop);
    // And redone.
    editor->Redo();
    EXPECT_EQ(BlockAt(20, kTop + 5, 30), Id("stone"));
    finish();
    tops(kTop + 12.0f, fTop);
}

// The player walking into a box whose chunk waits: the collider still has the old ground, so
// the player stands on it, and stands on the box's top once it is built.
TEST_F(BoxTest, APlayerInsideAWaitingFillIsLiftedOntoItOnceItIsBuilt) {
    core->rebuild_share_ms = 1e-6f;
    const Vector3 p = core->player->transform().position();
    const int px = static_cast<int>(std::floor(p.x)), pz = static_cast<int>(std::floor(p.z));
    editor->BoxOfCubes({px - 12.0f, fTop, pz - 12.0f}, {px + 12.0f, fTop, pz + 12.0f}, Id("stone"));
    EXPECT_GT(ChunkRebuilds::waiting(), 0u);
    Frames(60);
    EXPECT_EQ(ChunkRebuilds::waiting(), 0u);
    EXPECT_NEAR(core->player->transform().position().y, p.y + 1.0f, 0.1f);
}

// The collider of a chunk edited many times, brought up to date edit by edit, answers rays as
// the collider of a chunk made afresh from the same records.
TEST_F(BoxTest, AnEditedChunkCollidesAsAChunkMadeAfresh) {
    std::mt19937 rng(11);
    const uint8_t blocks[] = {
        Id("stone"), Id("window"), Id("leaves"), Id("water"), Id("chair"), Id("plant_2"), 0};
    for (int i = 0; i < 150; ++i) {
        editor->current_block = blocks[rng() % 7];
        const int x = static_cast<int>(rng() % 25), z = static_cast<int>(rng() % 25);
        editor->AddCube(x, kTop - 1 + static_cast<int>(rng() % 4), z);
        // A cast after each edit, as the aim ray of the next frame makes: the collider then
        // follows the edits one by one (in the first fifty it is cooked whole at times, when
        // two edits come between casts).
        RaycastHit hit;
        if (i >= 50 || i % 5 != 0) Physics::Raycast({12.5f, 60.0f, 12.5f}, {0, -1, 0}, hit);
    }
    // Down onto every cell's middle and every corner (along the edges faces share), and
    // slanted through the chunk.
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int x = 0; x <= 25; ++x)
        for (int z = 0; z <= 25; ++z) {
            rays.push_back({{x + 0.5f, kTop + 6.0f, z + 0.5f}, Vector3::down()});
            rays.push_back({{float(x), kTop + 6.0f, float(z)}, Vector3::down()});
        }
    std::uniform_real_distribution<float> pos(-1.0f, 26.0f), dir(-1.0f, 1.0f);
    for (int i = 0; i < 600; ++i)
        rays.push_back(
            {{pos(rng), kTop + 6.0f, pos(rng)}, Vector3{dir(rng), -1.0f, dir(rng)}.normalized()});
    auto cast = [&] {
        std::vector<std::vector<float>> hits;
        for (const auto& [o, d] : rays) {
            RaycastHit hit;
            if (!Physics::Raycast(o, d, hit, 20.0f)) {
                hits.push_back({});
                continue;
            }
            hits.push_back({hit.distance, hit.point.x, hit.point.y, hit.point.z, hit.normal.x,
                            hit.normal.y, hit.normal.z});
        }
        return hits;
    };
    const auto edited = cast();
    DestroyImmediate(&ChunkAt(0, 0)->gameObject());
    core->gameObject().GetComponent<ChunkManager>()->need_refresh = true;
    Frames(3);  // the streamer makes it again, from its terrain and its records
    ASSERT_NE(ChunkAt(0, 0), nullptr);
    const auto fresh = cast();
    ASSERT_EQ(edited.size(), fresh.size());
    for (size_t i = 0; i < edited.size(); ++i) EXPECT_EQ(edited[i], fresh[i]) << "ray " << i;
}

TEST_F(BoxTest, AFarCornerDoesNotFreezeTheGame) {
    // Millions of cells far outside the loaded world are counted, not walked.
    editor->BoxOfCubes({1000, 0, -1000000}, {1000000, 99, 1000000}, Id("stone"));
    EXPECT_EQ(editor->last_box_skipped, 2000000000);  // said as at least two billion
}

using UndoTest = EditingTest;

TEST_F(UndoTest, UndoAndRedoWriteThroughTheChangeLog) {
    editor->current_block = Id("stone");
    AimAtFace({12, PlayerWorldTest::kGround, 15}, {0, 1, 0});
    editor->AddCube();
    ASSERT_EQ(BlockAt(12, kTop, 15), Id("stone"));
    editor->Undo();
    EXPECT_EQ(BlockAt(12, kTop, 15), 0);
    EXPECT_EQ(editor->changes.back().block, 0);  // a save now holds the undone state
    EXPECT_EQ(editor->changes.back().pos, Vector3(12, kTop, 15));
    EXPECT_TRUE(editor->CanRedo());
    editor->Redo();
    EXPECT_EQ(BlockAt(12, kTop, 15), Id("stone"));
    EXPECT_EQ(editor->changes.back().block, Id("stone"));
}

TEST_F(UndoTest, ABoxFillIsOneStepAndEarlierContentComesBack) {
    SetBlock(11, kTop, 11, "bricks");
    editor->current_block = Id("planks");
    editor->AddCube(14, kTop, 14);
    editor->BoxOfCubes({10, fTop, 10}, {12, fTop + 1, 12}, Id("gold"));
    editor->Undo();
    for (int x = 10; x <= 12; ++x)
        for (int z = 10; z <= 12; ++z) {
            EXPECT_EQ(BlockAt(x, kTop + 1, z), 0);
            EXPECT_EQ(BlockAt(x, kTop, z), x == 11 && z == 11 ? Id("bricks") : 0);
        }
    EXPECT_EQ(BlockAt(14, kTop, 14), Id("planks"));  // the step before stays
    editor->Undo();
    EXPECT_EQ(BlockAt(14, kTop, 14), 0);
    EXPECT_FALSE(editor->CanUndo());
}

TEST_F(UndoTest, ANewWorldForgetsWhatCouldBeUndone) {
    editor->current_block = Id("stone");
    editor->AddCube(12, kTop, 15);
    ASSERT_TRUE(editor->CanUndo());
    core->StartEmptyWithSeed(9);
    EXPECT_FALSE(editor->CanUndo());
    size_t before = editor->changes.size();
    editor->Undo();
    EXPECT_EQ(editor->changes.size(), before);
}

// Context buttons decide from the components of what the crosshair is on.
TEST(ContextButtons, WhatTheAimedObjectCarriesDecidesTheButtons) {
    test::TempDir dir;
    struct Case {
        bool placed, body, talker, car, in_car;
        bool push, talk, get_in, get_out;
    };
    const Case cases[] = {
        {true, true, false, false, false, true, false, false, false},    // a crate: push
        {true, false, false, false, false, false, false, false, false},  // no body: nothing
        {false, true, false, false, false, false, false, false, false},  // a body alone: nothing
        {true, true, true, false, false, false, true, false, false},     // a talker is not pushed
        {true, true, false, true, false, true, false, true, false},      // a car: push, get in
        {true, true, false, true, true, true, false, false, true},       // riding: get out only
        {false, false, false, false, true, false, false, false, true},   // riding, nothing aimed
    };
    Engine engine;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("thing");
        if (c.placed) go->AddComponent<StandaloneObject>();
        if (c.body) go->AddComponent<Rigidbody>();
        if (c.talker) go->AddComponent<Talk>();
        if (c.car) go->AddComponent<Vehicle>();
        bool anything = c.placed || c.body || c.talker || c.car;
        auto b = AddDelCubes::DecideContextButtons(anything ? go : nullptr, c.in_car);
        EXPECT_EQ(b.push, c.push);
        EXPECT_EQ(b.talk, c.talk);
        EXPECT_EQ(b.get_in, c.get_in);
        EXPECT_EQ(b.get_out, c.get_out);
    }
}

TEST_F(AddTest, TheContextButtonsFollowTheCrosshairEveryFrame) {
    GameObject* crate = GameObject::Create("crate");
    crate->transform().SetPosition({12.5f, kTop + 0.5f, 15.5f});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<StandaloneObject>();
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* push = GameObject::Create("btn_push");
    GameObject* talk = GameObject::Create("btn_talk");
    editor->btn_push = push;
    editor->btn_talk = talk;
    AimAt({12.5f, kTop + 0.5f, 15.0f});
    Frames(1);
    EXPECT_TRUE(push->activeSelf());
    EXPECT_FALSE(talk->activeSelf());
    AimAt({12.5f, 400.0f, 40.0f});
    Frames(1);
    EXPECT_FALSE(push->activeSelf());
}

}  // namespace
}  // namespace by::test
