#include "world/ChunkMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/detail/GridMesh.h"

namespace by {
namespace {

// A catalogue with every kind of block (the mesher test's), cells of a chunk with hills,
// water, plants and shaped blocks, and random edits of every kind. After each edit the kept
// meshes, brought up to date column by column, must equal meshes built whole from the same
// cells; and a collider that follows their splices must equal one cooked whole.
class ChunkMeshesTest : public ::testing::Test {
  protected:
    enum : uint8_t {
        AIR,
        STONE,
        FACES,
        WATER,
        LEAVES,
        WINDOW,
        WINDOW_2,
        LEAVES_2,
        LEAVES_3,
        PLANT_1,
        PLANT_2,
        PLANT_3,
        PLANT_4,
        CHAIR,
        TABLE,
        FENCE,
        BOOKS,
        COUNT
    };
    static constexpr int kX = 25, kY = 48, kZ = 25;

    void SetUp() override {
        const char* names[COUNT] = {"air",     "stone",    "faces",    "water",    "leaves",
                                    "window",  "window_2", "leaves_2", "leaves_3", "plant_1",
                                    "plant_2", "plant_3",  "plant_4",  "chair",    "table",
                                    "fence",   "books"};
        std::map<std::string, uint8_t> ids;
        for (int id = 0; id < COUNT; ++id) {
            ids[names[id]] = static_cast<uint8_t>(id);
            UVRow row;
            for (int i = 0; i < 12; i += 2) row[i] = id, row[i + 1] = i / 2;
            rows.push_back(row);
        }
        // A wedge with shared vertices, and a template with a degenerate triangle.
        auto wedge = std::make_shared<Mesh>();
        wedge->SetVertices({{-0.4f, -0.4f, 0}, {0.4f, -0.4f, 0}, {0, 0.4f, 0}, {0, 0, 0.9f}});
        wedge->SetUV({{0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.2f}, {0.1f, 0.2f}});
        wedge->SetTriangles({0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3});
        auto flat = std::make_shared<Mesh>();
        flat->SetVertices({{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {0, 0.3f, 0.2f}});
        flat->SetUV({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
        flat->SetTriangles({0, 1, 2, 0, 3, 1});
        templates = {wedge, flat, wedge, flat};
        auto lookup = [&](const std::string& n) -> uint8_t {
            auto it = ids.find(n);
            return it == ids.end() ? 0 : it->second;
        };
        sources.classes = BlockClasses::Build(WATER, LEAVES, WINDOW, lookup);
        sources.uvtables = &rows;
        sources.uvsize = 16;
        sources.templates = &templates;
    }

    uint8_t RandomBlock() {
        int r = static_cast<int>(rng() % 100);
        if (r < 30) return AIR;
        if (r < 60) return r % 2 ? STONE : FACES;
        if (r < 70) return WATER;
        if (r < 97) return static_cast<uint8_t>(LEAVES + rng() % (COUNT - LEAVES));
        return 200;  // no UV row: not drawn, reported
    }

    void Terrain() {
        for (int x = 0; x < kX; ++x)
            for (int z = 0; z < kZ; ++z) {
                int top = 10 + static_cast<int>(rng() % 12);
                for (int y = 1; y <= top; ++y) cells.SetBlock(x, y, z, y == top ? FACES : STONE);
                if (rng() % 7 == 0) cells.SetBlock(x, top + 1, z, PLANT_1 + rng() % 4);
                if (rng() % 9 == 0) cells.SetBlock(x, top + 1, z, WATER);
                if (rng() % 23 == 0) cells.SetBlock(x, top + 1, z, CHAIR + rng() % 4);
                cells.SetRot(x, top, z, static_cast<int>(rng() % 4));
            }
    }

    // One edit of a random kind, with a bias toward the chunk's borders and the columns'
    // tops, where the faces change.
    void RandomEdit() {
        auto coord = [&](int size) {
            int r = static_cast<int>(rng() % 10);
            if (r == 0) return 0;
            if (r == 1) return size - 1;
            return static_cast<int>(rng() % size);
        };
        const int kind = static_cast<int>(rng() % 7);
        const int x = coord(kX), z = coord(kZ), y = 8 + static_cast<int>(rng() % 20);
        switch (kind) {
            case 0:
            case 1:
                cells.SetBlock(x, y, z, RandomBlock());
                break;
            case 2:
                cells.SetRot(x, y, z, static_cast<int>(rng() % 6));  // 4 and 5 from a damaged save
                break;
            case 3: {  // a small box
                const uint8_t b = RandomBlock();
                const int w = 1 + static_cast<int>(rng() % 4), h = 1 + static_cast<int>(rng() % 4),
                          d = 1 + static_cast<int>(rng() % 4);
                for (int i = 0; i < w; ++i)
                    for (int j = 0; j < h; ++j)
                        for (int k = 0; k < d; ++k) cells.SetBlock(x + i, y + j, z + k, b);
                break;
            }
            case 4:  // a whole column goes
                for (int j = 0; j < kY; ++j) cells.SetBlock(x, j, z, AIR);
                break;
            case 5:  // a write of what is there already
                cells.SetBlock(x, y, z, cells.GetBlock(x, y, z));
                break;
            default:  // two cells far apart
                cells.SetBlock(x, y, z, RandomBlock());
                cells.SetBlock(kX - 1 - x, y + 3, kZ - 1 - z, RandomBlock());
                break;
        }
    }

    static void ExpectSameMesh(const MeshPtr& got, const MeshPtr& want, const char* which,
                               int round) {
        ASSERT_EQ(got == nullptr, want == nullptr) << which << " round " << round;
        if (!got) return;
        auto same = [](const auto& a, const auto& b) {
            return a.size() == b.size() &&
                   (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
        };
        ASSERT_TRUE(same(got->vertices(), want->vertices())) << which << " round " << round;
        ASSERT_TRUE(same(got->uv(), want->uv())) << which << " round " << round;
        ASSERT_TRUE(same(got->normals(), want->normals())) << which << " round " << round;
        ASSERT_EQ(got->triangles(), want->triangles()) << which << " round " << round;
        ASSERT_EQ(std::memcmp(&got->bounds(), &want->bounds(), sizeof(Bounds)), 0)
            << which << " round " << round << " got " << got->bounds().min().x << " "
            << got->bounds().min().y << " " << got->bounds().min().z << " / "
            << got->bounds().max().x << " " << got->bounds().max().y << " " << got->bounds().max().z
            << " want " << want->bounds().min().x << " " << want->bounds().min().y << " "
            << want->bounds().min().z << " / " << want->bounds().max().x << " "
            << want->bounds().max().y << " " << want->bounds().max().z;
    }

    // A collider kept as a mesh collider keeps it: following the main mesh's splice from the
    // state it cooked, else cooked whole.
    struct FollowingCollider {
        physics::GridMesh grid;
        uint64_t cooked = 0;
        int patched = 0;
        void Follow(const Mesh& m) {
            const MeshSplice& s = m.splice();
            if (cooked != 0 && s.fromVersion == cooked &&
                grid.Patch(m.vertices(), m.triangles(), Vector3::one(), s.firstIndex / 3,
                           s.removedIndices / 3, s.addedIndices / 3, s.lo, s.hi))
                ++patched;
            else
                grid.Build(m.vertices(), m.triangles(), Vector3::one());
            cooked = m.version();
        }
    };

    void ExpectSameCollider(const physics::GridMesh& got, const physics::GridMesh& want,
                            int round) {
        ASSERT_EQ(got.triangleCount(), want.triangleCount()) << "round " << round;
        for (int t = 0; t < want.triangleCount(); ++t) {
            Vector3 p[3], q[3];
            got.corners(t, p);
            want.corners(t, q);
            ASSERT_EQ(std::memcmp(p, q, sizeof p), 0) << t;
            const Vector3 a = got.normal(t), b = want.normal(t);
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t;
        }
        std::uniform_real_distribution<float> pos(-2.0f, 27.0f), height(0.0f, 40.0f),
            dir(-1.0f, 1.0f);
        for (int i = 0; i < 300; ++i) {
            // Half the rays along the grid's lines and diagonals, where equal hits are tied.
            Vector3 o{pos(rng), height(rng), pos(rng)};
            Vector3 d = i % 2 ? Vector3{dir(rng), dir(rng), dir(rng)}.normalized()
                              : Vector3{static_cast<float>(static_cast<int>(rng() % 3) - 1), -1.0f,
                                        static_cast<float>(static_cast<int>(rng() % 3) - 1)}
                                    .normalized();
            if (i % 4 == 0) o = {std::floor(o.x), std::floor(o.y) + 0.5f, std::floor(o.z)};
            physics::GridMesh::Hit a, b;
            const bool ha = got.Raycast(o, d, 40.0f, a), hb = want.Raycast(o, d, 40.0f, b);
            ASSERT_EQ(ha, hb) << "round " << round << " ray " << i;
            if (!ha) continue;
            ASSERT_EQ(std::memcmp(&a.distance, &b.distance, sizeof a.distance), 0) << i;
            ASSERT_EQ(a.triangle, b.triangle) << "round " << round << " ray " << i;
        }
        for (int i = 0; i < 40; ++i) {
            Vector3 lo{pos(rng), height(rng), pos(rng)};
            Vector3 hi = lo + Vector3{1.5f, 2.5f, 1.5f};
            std::vector<int> a, b;
            got.ForEachTriangle(lo, hi, [&](int t) { a.push_back(t); });
            want.ForEachTriangle(lo, hi, [&](int t) { b.push_back(t); });
            ASSERT_EQ(a, b) << "round " << round << " box " << i;
        }
    }

    std::mt19937 rng{20261224};
    std::vector<UVRow> rows;
    std::vector<MeshPtr> templates;
    MeshSources sources;
    BlockStorage cells{kX, kY, kZ};
};

TEST_F(ChunkMeshesTest, RebuildsOfTheWrittenColumnsGiveWhatAWholeBuildGives) {
    Terrain();
    ChunkMeshes kept;
    kept.Update(cells, sources, "chunk", true);
    FollowingCollider collider;
    collider.Follow(*kept.mesh(ChunkMeshes::kMain));
    int spliced = 0;
    for (int round = 0; round < 150; ++round) {
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) RandomEdit();
        const uint64_t before = kept.mesh(ChunkMeshes::kMain)->version();
        kept.Update(cells, sources, "chunk", true);
        const MeshPtr& main = kept.mesh(ChunkMeshes::kMain);
        spliced += main->splice().fromVersion == before;

        BlockStorage copy = cells;
        ChunkMeshes whole;
        whole.Update(copy, sources, "chunk", true);
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameMesh(main, whole.mesh(ChunkMeshes::kMain), "main", round));
        ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(ChunkMeshes::kWater),
                                               whole.mesh(ChunkMeshes::kWater), "water", round));
        ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(ChunkMeshes::kPlants),
                                               whole.mesh(ChunkMeshes::kPlants), "plants", round));

        // The box the splice hands on is the box of the vertices, exactly.
        const MeshSplice& sp = main->splice();
        Vector3 lo = main->vertices().front(), hi = lo;
        for (Vector3 v : main->vertices()) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        ASSERT_TRUE(sp.lo.x == lo.x && sp.lo.y == lo.y && sp.lo.z == lo.z) << "round " << round;
        ASSERT_TRUE(sp.hi.x == hi.x && sp.hi.y == hi.y && sp.hi.z == hi.z) << "round " << round;
        collider.Follow(*main);
        physics::GridMesh cooked;
        cooked.Build(whole.mesh(ChunkMeshes::kMain)->vertices(),
                     whole.mesh(ChunkMeshes::kMain)->triangles(), Vector3::one());
        ASSERT_NO_FATAL_FAILURE(ExpectSameCollider(collider.grid, cooked, round));
    }
    // The rounds went the spliced way, not the whole way the test compares with.
    EXPECT_EQ(spliced, 150);
    EXPECT_GT(collider.patched, 50);
}

// Meshes that let their lists go once drawn let the columns' shares go at once: an edit
// before the lists went builds whole (there is nothing to splice into), and once the meshes
// keep their lists again, edits splice as before. Every way gives what a whole build gives.
TEST_F(ChunkMeshesTest, MeshesThatLetTheirListsGoBuildWholeUntilTheyKeepThemAgain) {
    Terrain();
    ChunkMeshes kept;
    kept.Update(cells, sources, "chunk", true);
    ASSERT_FALSE(kept.needsWholeSweep());
    auto editAndCompare = [&](bool expectSplice, const char* what) {
        RandomEdit();
        const uint64_t before = kept.mesh(ChunkMeshes::kMain)->version();
        kept.Update(cells, sources, "chunk", true);
        const MeshPtr& main = kept.mesh(ChunkMeshes::kMain);
        EXPECT_EQ(main->splice().fromVersion == before, expectSplice) << what;
        BlockStorage copy = cells;
        ChunkMeshes whole;
        whole.Update(copy, sources, "chunk", true);
        ExpectSameMesh(main, whole.mesh(ChunkMeshes::kMain), what, 0);
    };
    kept.KeepOnCpu(false);
    EXPECT_TRUE(kept.needsWholeSweep()) << "its lists are still there, its shares are not";
    editAndCompare(false, "edited while letting its lists go");
    kept.KeepOnCpu(false);  // as the chunk shows its new meshes
    kept.KeepOnCpu(true);
    EXPECT_TRUE(kept.needsWholeSweep());
    editAndCompare(false, "the first edit after keeping them again");
    EXPECT_FALSE(kept.needsWholeSweep());
    for (int i = 0; i < 5; ++i) editAndCompare(true, "later edits");
}

// A large edit brought in by parts, with edits between them: each part takes a slab of the
// written columns from the side asked for and leaves the rest written; when none are left the
// meshes and the collider that followed them are what a whole build makes.
TEST_F(ChunkMeshesTest, PartsOfTheWrittenColumnsAddUpToAWholeBuild) {
    Terrain();
    ChunkMeshes kept;
    kept.Update(cells, sources, "chunk", true);
    FollowingCollider collider;
    collider.Follow(*kept.mesh(ChunkMeshes::kMain));
    for (int round = 0; round < 6; ++round) {
        for (int x = 2; x < kX - 1; ++x)
            for (int z = 1; z < kZ - 3; ++z)
                for (int y = 10; y < 14; ++y) cells.SetBlock(x, y, z, 1 + (x + z + round) % 5);
        int parts = 0;
        while (cells.HasWritten()) {
            const WrittenColumns before = cells.Written();
            const bool fromHigh = (round + parts) % 2 != 0;
            kept.UpdatePart(cells, sources, "chunk", true, 30, fromHigh ? 1000.0f : -1000.0f);
            collider.Follow(*kept.mesh(ChunkMeshes::kMain));
            ++parts;
            if (!cells.HasWritten()) break;
            const WrittenColumns left = cells.Written();
            // At least a row, about 30 columns, from the side asked for.
            EXPECT_EQ(left.z0, before.z0);
            EXPECT_EQ(left.z1, before.z1);
            const int rows = std::max(1, 30 / (before.z1 - before.z0 + 1));
            if (fromHigh)
                EXPECT_EQ(left.x1, before.x1 - rows) << round;
            else
                EXPECT_EQ(left.x0, before.x0 + rows) << round;
            if (parts == 2) RandomEdit();  // written again while the rest waits
            ASSERT_LT(parts, 100);
        }
        EXPECT_GT(parts, 3);
        BlockStorage copy = cells;
        ChunkMeshes whole;
        whole.Update(copy, sources, "chunk", true);
        const MeshPtr& main = kept.mesh(ChunkMeshes::kMain);
        ASSERT_NO_FATAL_FAILURE(
            ExpectSameMesh(main, whole.mesh(ChunkMeshes::kMain), "main", round));
        ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(ChunkMeshes::kWater),
                                               whole.mesh(ChunkMeshes::kWater), "water", round));
        ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(ChunkMeshes::kPlants),
                                               whole.mesh(ChunkMeshes::kPlants), "plants", round));
        physics::GridMesh cooked;
        cooked.Build(whole.mesh(ChunkMeshes::kMain)->vertices(),
                     whole.mesh(ChunkMeshes::kMain)->triangles(), Vector3::one());
        ASSERT_NO_FATAL_FAILURE(ExpectSameCollider(collider.grid, cooked, round));
    }
    EXPECT_GT(collider.patched, 10);
}

TEST_F(ChunkMeshesTest, WhatTheMeshesAreMadeOfChangingBuildsThemWhole) {
    Terrain();
    ChunkMeshes kept;
    kept.Update(cells, sources, "chunk", true);
    struct Alteration {
        const char* name;
        std::function<void()> apply;
    };
    const Alteration alterations[] = {
        {"an atlas row", [&] { rows[STONE][0] = 9; }},
        {"the atlas size", [&] { sources.uvsize = 8; }},
        {"a template",
         [&] {
             templates[0]->SetUV({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
         }},
        {"the classes", [&] { sources.classes.kind[FACES] = DrawKind::ClearCube; }},
        {"the meshes shown", [] {}},
    };
    for (const Alteration& c : alterations) {
        c.apply();
        const bool shown = std::string(c.name) != "the meshes shown";
        cells.SetBlock(3, 30, 3, STONE);
        kept.Update(cells, sources, "chunk", shown);
        EXPECT_EQ(kept.mesh(ChunkMeshes::kMain)->splice().fromVersion, 0u) << c.name;
        BlockStorage copy = cells;
        ChunkMeshes whole;
        whole.Update(copy, sources, "chunk", true);
        ExpectSameMesh(kept.mesh(ChunkMeshes::kMain), whole.mesh(ChunkMeshes::kMain), c.name, 0);
    }
    // Nothing changed and nothing written: new mesh objects all the same, cheaply.
    const uint64_t before = kept.mesh(ChunkMeshes::kMain)->version();
    kept.Update(cells, sources, "chunk", true);
    EXPECT_EQ(kept.mesh(ChunkMeshes::kMain)->splice().fromVersion, before);
    EXPECT_EQ(kept.mesh(ChunkMeshes::kMain)->splice().addedIndices, 0);
}

// A whole build made a few columns at a time, as a chunk streaming in makes it: the meshes
// shown stay the old ones until the last part, which makes what a whole Update makes; cells
// written between the parts are spliced in by the next Update; a change of the atlas between
// parts starts the sweep again.
TEST_F(ChunkMeshesTest, ABuildInPartsEndsAsAWholeBuild) {
    struct Case {
        const char* name;
        int columns;
        bool editBetween, alterBetween;
        bool updateBetween = false;  // the edit also spliced into the old meshes at once
    };
    const Case cases[] = {
        {"one part", 1000, false, false},
        {"parts of 7", 7, false, false},
        {"single columns", 1, false, false},
        {"no columns asked", 0, false, false},
        {"an edit between parts", 40, true, false},
        {"the atlas changed", 40, false, true},
        {"an edit shown between parts", 40, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cells = BlockStorage(kX, kY, kZ);
        Terrain();
        ChunkMeshes kept;
        kept.Update(cells, sources, "chunk", true);
        const MeshPtr old = kept.mesh(ChunkMeshes::kMain);
        const std::vector<Vector3> oldVertices = old->vertices();
        for (int x = 0; x < kX; ++x) cells.SetBlock(x, 30, 7, STONE);  // what the build adds
        const int columns = std::max(c.columns, 1);
        const int expectedParts = (kX * kZ + columns - 1) / columns;
        bool done = false;
        int parts = 0;
        while (!done) {
            ASSERT_LT(parts, kX * kZ + 100);
            if (parts == 2 && c.editBetween) cells.SetBlock(1, 31, 1, WINDOW);  // swept already
            if (parts == 2 && c.updateBetween) kept.Update(cells, sources, "chunk", true);
            if (parts == 3 && c.alterBetween) rows[STONE][0] = 9;
            kept.BuildPart(cells, sources, "chunk", c.columns, done);
            ++parts;
            if (done) break;
            ASSERT_TRUE(kept.buildingInParts());
            if (c.updateBetween) continue;
            ASSERT_EQ(kept.mesh(ChunkMeshes::kMain), old);
            ASSERT_EQ(old->vertices(), oldVertices);
        }
        EXPECT_FALSE(kept.buildingInParts());
        EXPECT_EQ(parts, expectedParts + (c.alterBetween ? 3 : 0));  // the three before, again
        EXPECT_NE(kept.mesh(ChunkMeshes::kMain), old);
        EXPECT_EQ(cells.HasWritten(), c.editBetween);
        if (c.editBetween) kept.Update(cells, sources, "chunk", true);
        BlockStorage copy = cells;
        ChunkMeshes whole;
        whole.Update(copy, sources, "chunk", true);
        for (auto [which, label] : {std::pair{ChunkMeshes::kMain, "main"},
                                    {ChunkMeshes::kWater, "water"},
                                    {ChunkMeshes::kPlants, "plants"}})
            ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(which), whole.mesh(which), label, 0));
        // Its layout serves splices as a whole build's does.
        for (int e = 0; e < 20; ++e) RandomEdit();
        kept.Update(cells, sources, "chunk", true);
        whole.Update(cells, sources, "chunk", false);
        EXPECT_NE(kept.mesh(ChunkMeshes::kMain)->splice().fromVersion, 0u);
        ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(ChunkMeshes::kMain),
                                               whole.mesh(ChunkMeshes::kMain), "after edits", 0));
        if (c.alterBetween) rows[STONE][0] = STONE;
    }
}

// A build paid for by work: each call sweeps columns until their work spends the budget (at
// least one), the work counted adds up to the cells below each column's top and the quads
// made, and once all are swept the meshes wait for a call that finishes, which sweeps nothing.
TEST_F(ChunkMeshesTest, ABuildByWorkSpendsItsBudgetAndWaitsToFinish) {
    Terrain();
    ChunkMeshes whole;
    BlockStorage copy = cells;
    whole.Update(copy, sources, "chunk", true);
    long expected = 0;
    for (int x = 0; x < kX; ++x)
        for (int z = 0; z < kZ; ++z) {
            int top = kY - 1;
            while (top >= 0 && cells.GetBlock(x, top, z) == AIR) --top;
            expected += top + 1;
        }
    size_t verts = 0;
    for (auto which : {ChunkMeshes::kMain, ChunkMeshes::kWater, ChunkMeshes::kPlants})
        if (whole.mesh(which)) verts += whole.mesh(which)->vertexCount();
    expected += ChunkMesher::kQuadWork * static_cast<long>(verts / 4);

    for (long budget : {1L, 700L, 1000000L}) {
        SCOPED_TRACE(budget);
        ChunkMeshes kept;
        bool done = false;
        long spent = 0;
        int calls = 0;
        while (kept.columnsLeftToBuild(cells) > 0) {
            ASSERT_LT(calls, kX * kZ);
            const int before = kept.columnsLeftToBuild(cells);
            long left = budget;
            kept.BuildWithin(cells, sources, "chunk", left, false, done);
            ++calls;
            spent += budget - left;
            ASSERT_FALSE(done);
            ASSERT_LT(kept.columnsLeftToBuild(cells), before);
            if (kept.columnsLeftToBuild(cells) > 0) {
                ASSERT_LE(left, 0) << "stopped short";
            }
            EXPECT_EQ(kept.mesh(ChunkMeshes::kMain), nullptr);
        }
        EXPECT_EQ(spent, expected);
        if (budget == 1) {
            EXPECT_EQ(calls, kX * kZ);
        }
        if (budget == 1000000L) {
            EXPECT_EQ(calls, 1);
        }
        EXPECT_EQ(kept.quadsBuilt(), verts / 4);
        long left = budget;
        kept.BuildWithin(cells, sources, "chunk", left, false, done);
        EXPECT_FALSE(done) << "all swept, not finished";
        EXPECT_TRUE(kept.buildingInParts());
        kept.BuildWithin(cells, sources, "chunk", left, true, done);
        EXPECT_TRUE(done);
        EXPECT_EQ(left, budget) << "finishing sweeps nothing";
        EXPECT_FALSE(kept.buildingInParts());
        for (auto [which, label] : {std::pair{ChunkMeshes::kMain, "main"},
                                    {ChunkMeshes::kWater, "water"},
                                    {ChunkMeshes::kPlants, "plants"}})
            ASSERT_NO_FATAL_FAILURE(ExpectSameMesh(kept.mesh(which), whole.mesh(which), label, 0));
    }
}

}  // namespace
}  // namespace by
