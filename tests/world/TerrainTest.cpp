/*
 * Checks terrain generation at two scales. Most tests build a single column or tree from a chosen
 * noise value, so surface height, plants and trees are known in advance and can be compared block
 * by block. The rest generate whole chunks from seeded noise and check properties that must hold
 * for any hills: repeatability, matching borders, the flat centre and agreement with columns built
 * one at a time. Block ids come from a private enum rather than the catalogue, and almost every
 * check reads the finished cells back from a BlockStorage.
 */
#include "world/TerrainGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace by {
namespace {

// AIR must stay first: it is 0, the value the tests expect in cells the generator leaves alone,
// such as y = 0 under the dirt. Each other id is distinct, so a wrong block can't pass for the
// right one.
enum : uint8_t { AIR, SNOW, SAND, GRASS, DIRT_TOP, DIRT, WATER, TRUNK, LEAVES, P1, P2, P3, P4 };

TerrainBlocks Blocks() {
    TerrainBlocks b;
    b.snow = SNOW, b.sand = SAND, b.grass = GRASS, b.dirt_top = DIRT_TOP, b.dirt = DIRT;
    b.water = WATER, b.trunk = TRUNK, b.leaves = LEAVES;
    b.plants = {P1, P2, P3, P4};
    return b;
}

// With a height scale of 1 the noise value is the height's fraction and base_y alone sets the
// surface height, so a column can be asked for by its surface k and fraction f.
TerrainSettings Levels(int base_y) {
    TerrainSettings s;
    s.height_scale = 1.0f;
    s.detail_scale = 1.0f;
    s.base_y = base_y;
    // The column cases sit on both sides of these levels. Surfaces 8 and 9 are sand, 10 to 30 are
    // dirt_top, and 31 is the first snow. Water stops one cell short of its level: over a surface
    // at 8 it fills y = 9, 10 and 11.
    s.level_grass = 10;
    s.level_snow = 30;
    s.level_water = 12;
    return s;
}

// The column's blocks from y = 0 up to and including top.
std::vector<uint8_t> Column(const BlockStorage& cells, int x, int z, int top) {
    std::vector<uint8_t> out;
    for (int y = 0; y <= top; ++y) out.push_back(cells.GetBlock(x, y, z));
    return out;
}

// Expands runs of (block, count) from the bottom up, so {AIR, 1}, {DIRT, 7}, {SAND, 1} puts the
// sand at y = 8. The total count also decides how far up a case is compared.
std::vector<uint8_t> Layers(std::initializer_list<std::pair<uint8_t, int>> runs) {
    std::vector<uint8_t> out;
    for (auto [id, n] : runs) out.insert(out.end(), static_cast<size_t>(n), id);
    return out;
}

struct ColumnCase {
    const char* what;
    int k;
    float f;
    std::vector<uint8_t> expected;  // y = 0 upward
};

// Water is expected over sand only. The surface at 10 has air at y = 11 although that is below the
// water level, because 10 already counts as grass land.
TEST(TerrainTest, ColumnsAtTheExampleLevels) {
    const std::vector<ColumnCase> cases = {
        {"sand under the grass level, water up to level 12", 8, 0.0f,
         Layers({{AIR, 1}, {DIRT, 7}, {SAND, 1}, {WATER, 3}, {AIR, 2}})},
        {"just below the grass level", 9, 0.0f,
         Layers({{AIR, 1}, {DIRT, 8}, {SAND, 1}, {WATER, 2}, {AIR, 2}})},
        {"at the grass level", 10, 0.0f, Layers({{AIR, 1}, {DIRT, 9}, {DIRT_TOP, 1}, {AIR, 2}})},
        {"grass, no plant", 20, 0.0f, Layers({{AIR, 1}, {DIRT, 19}, {DIRT_TOP, 1}, {AIR, 2}})},
        {"grass with plant_1", 20, 0.06f,
         Layers({{AIR, 1}, {DIRT, 19}, {DIRT_TOP, 1}, {P1, 1}, {AIR, 1}})},
        {"at the snow level", 30, 0.0f, Layers({{AIR, 1}, {DIRT, 29}, {DIRT_TOP, 1}, {AIR, 2}})},
        {"snow above it, nothing grows", 31, 0.06f,
         Layers({{AIR, 1}, {DIRT, 30}, {SNOW, 1}, {AIR, 2}})},
        {"surface above the chunk: clamped to the top cell", 150, 0.0f,
         Layers({{AIR, 1}, {DIRT, 98}, {SNOW, 1}})},
        {"surface below 0: raised to 0, no dirt", -5, 0.0f,
         Layers({{SAND, 1}, {WATER, 11}, {AIR, 1}})},
    };
    for (const ColumnCase& c : cases) {
        // Fresh cells for each case, or blocks of a taller column before it would remain above a
        // lower one.
        BlockStorage cells(25, 100, 25);
        TerrainGenerator(Levels(c.k), Blocks()).BuildColumn(cells, 4, 4, c.f, false);
        // Compares just as many cells as the case lists. The trailing AIR runs are there to prove
        // that nothing was written above the surface or the water.
        int top = static_cast<int>(c.expected.size()) - 1;
        EXPECT_EQ(Column(cells, 4, 4, top), c.expected) << c.what;
    }
}

TEST(TerrainTest, AGrassSurfaceAtHeightZeroStaysGrass) {
    TerrainSettings s = Levels(0);
    // Levels() would make a surface at 0 sand, since 0 is below its grass level of 10. Lowering
    // the level to 0 reaches the grass branch, where the bottom cell is expected to be GRASS and
    // not the DIRT_TOP seen on higher surfaces.
    s.level_grass = 0;
    BlockStorage cells(25, 100, 25);
    TerrainGenerator(s, Blocks()).BuildColumn(cells, 0, 0, 0.0f, false);
    EXPECT_EQ(Column(cells, 0, 0, 1), Layers({{GRASS, 1}, {AIR, 1}}));
}

struct FractionCase {
    float f;
    bool tree;
    // The block expected right on top of the surface, which for a tree is its lower trunk block.
    uint8_t plant;
};

TEST(TerrainTest, TheHeightFractionDecidesTreesAndPlants) {
    const std::vector<FractionCase> cases = {
        {0.0f, false, AIR},   {0.001f, true, TRUNK}, {0.005f, true, TRUNK}, {0.0051f, false, AIR},
        {0.055f, false, AIR}, {0.0551f, false, P1},  {0.06f, false, P1},    {0.065f, false, AIR},
        {0.07f, false, P2},   {0.075f, false, AIR},  {0.08f, false, P3},    {0.085f, false, AIR},
        {0.09f, false, P4},   {0.0901f, false, AIR},
    };
    for (const FractionCase& c : cases) {
        BlockStorage cells(25, 100, 25);
        TerrainGenerator(Levels(20), Blocks()).BuildColumn(cells, 10, 10, c.f, false);
        EXPECT_EQ(cells.GetBlock(10, 21, 10), c.plant) << "f = " << c.f;
        // The surface is at 20, so y = 22 is the second trunk block. A plant is one block high and
        // leaves this cell empty.
        EXPECT_EQ(cells.GetBlock(10, 22, 10) == TRUNK, c.tree) << "f = " << c.f;
    }
}

int Count(const BlockStorage& cells, uint8_t id) {
    int n = 0;
    for (int x = 0; x < cells.sizeX(); ++x)
        for (int y = 0; y < cells.sizeY(); ++y)
            for (int z = 0; z < cells.sizeZ(); ++z) n += cells.GetBlock(x, y, z) == id;
    return n;
}

// The surface height passed in is 20, so the trunk takes y = 21 and 22. Two full 3 x 3 layers at
// 23 and 24 and a single leaf at 25 make 9 + 9 + 1 = 19.
TEST(TerrainTest, ATreeIsTwoTrunkBlocksUnderNineteenLeaves) {
    BlockStorage cells(25, 100, 25);
    TerrainGenerator(Levels(20), Blocks()).PlaceTree(cells, 10, 20, 10);
    EXPECT_EQ(Count(cells, TRUNK), 2);
    EXPECT_EQ(Count(cells, LEAVES), 19);
    EXPECT_EQ(cells.GetBlock(10, 21, 10), TRUNK);
    EXPECT_EQ(cells.GetBlock(10, 22, 10), TRUNK);
    for (int y : {23, 24})
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) EXPECT_EQ(cells.GetBlock(10 + dx, y, 10 + dz), LEAVES);
    EXPECT_EQ(cells.GetBlock(10, 25, 10), LEAVES);
    EXPECT_EQ(cells.GetBlock(11, 25, 10), AIR);
}

TEST(TerrainTest, ATreeOnTheChunksEdgeLosesTheLeavesOutsideIt) {
    BlockStorage cells(25, 100, 25);
    TerrainGenerator(Levels(20), Blocks()).PlaceTree(cells, 24, 20, 0);
    EXPECT_EQ(Count(cells, TRUNK), 2);
    // In each layer three leaves fall outside in x and three in z, with one corner shared, so 5
    // are lost. What remains is 4 + 4 + 1 = 9.
    EXPECT_EQ(Count(cells, LEAVES), 19 - 2 * 5);  // no x + 1, no z - 1 in both layers
}

// A column just beyond the box writes nothing of its own, but its tree's crown reaches in as
// it would from inside a larger box.
TEST(TerrainTest, AColumnBeyondTheBoxStillReachesInWithItsTreesCrown) {
    for (bool tree : {true, false}) {
        const float noise = tree ? 0.003f : 0.5f;
        // The wider box has one more column on the low x side, so its x = 0 stands where x = -1 is
        // for the smaller one. The two must agree once shifted by one.
        BlockStorage cells(5, 100, 5), wider(6, 100, 5);
        TerrainGenerator(Levels(20), Blocks()).BuildColumn(cells, -1, 2, noise, false);
        TerrainGenerator(Levels(20), Blocks()).BuildColumn(wider, 0, 2, noise, false);
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                EXPECT_EQ(Column(cells, x, z, 99), Column(wider, x + 1, z, 99))
                    << (tree ? "tree " : "no tree ") << x << ", " << z;
        // The crown around x = -1 reaches x = 0 at z = 1, 2 and 3 in two layers, which gives 6.
        // The single top leaf stays outside.
        EXPECT_EQ(Count(cells, LEAVES), tree ? 6 : 0);
    }
}

TEST(TerrainTest, LaterColumnsWriteOverTheLeavesOfEarlierTrees) {
    BlockStorage cells(25, 100, 25);
    TerrainGenerator(Levels(20), Blocks()).BuildColumn(cells, 5, 5, 0.003f, false);  // a tree
    // Without a leaf here first, the checks below would not show that anything was overwritten.
    ASSERT_EQ(cells.GetBlock(6, 24, 5), LEAVES);
    // A surface at 24 puts this column's own ground through both leaf layers, y = 23 and 24. Noise
    // 0 keeps it from growing a tree itself.
    TerrainGenerator(Levels(24), Blocks()).BuildColumn(cells, 6, 5, 0.0f, false);
    EXPECT_EQ(cells.GetBlock(6, 24, 5), DIRT_TOP);
    EXPECT_EQ(cells.GetBlock(6, 23, 5), DIRT);
    EXPECT_EQ(cells.GetBlock(4, 24, 5), LEAVES);  // untouched by the later column
}

// Settings for real hills: with a height scale of 48 the noise moves the surface by many blocks,
// so tests using these compare results with each other and don't list blocks.
TerrainSettings Hills(int seed) {
    TerrainSettings s;
    s.seed = seed;
    s.height_scale = 48.0f;
    s.detail_scale = 40.0f;
    s.base_y = 2;
    s.level_grass = 15;
    s.level_snow = 33;
    s.level_water = 14;
    return s;
}

// The highest ground block of a column (leaves, trunks, plants and water are not ground).
int Ground(const BlockStorage& cells, int x, int z) {
    // Scans down from the top, so the first ground block met is the surface. A column without
    // ground gives -1.
    for (int y = cells.sizeY() - 1; y >= 0; --y) {
        uint8_t id = cells.GetBlock(x, y, z);
        if (id == SNOW || id == SAND || id == GRASS || id == DIRT_TOP || id == DIRT) return y;
    }
    return -1;
}

TEST(TerrainTest, TheSameSeedAndOriginGiveTheSameCellsAndOtherSeedsOthers) {
    BlockStorage a(25, 100, 25), b(25, 100, 25), c(25, 100, 25);
    TerrainGenerator(Hills(777), Blocks()).Generate(a, -50, 25, 2.2f);
    // A second generator, not the first one used again, so equal cells show that the result
    // depends on settings and origin alone.
    TerrainGenerator(Hills(777), Blocks()).Generate(b, -50, 25, 2.2f);
    TerrainGenerator(Hills(778), Blocks()).Generate(c, -50, 25, 2.2f);
    int same = 0, differ = 0;
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 25; ++z)
            for (int y = 0; y < 100; ++y) {
                ASSERT_EQ(a.GetBlock(x, y, z), b.GetBlock(x, y, z));
                (a.GetBlock(x, y, z) == c.GetBlock(x, y, z) ? same : differ)++;
            }
    EXPECT_GT(differ, 100);
}

TEST(TerrainTest, NeighbouringChunksMeetWithoutASeam) {
    TerrainGenerator gen(Hills(4242), Blocks());
    BlockStorage left(25, 100, 25), right(25, 100, 25), both(50, 100, 25);
    gen.Generate(left, -25, 0, 1.0f);
    gen.Generate(right, 0, 0, 1.0f);
    // One box over world x from -25 to 24, so the right chunk's x = 0 is its x = 25. Ground() is
    // compared rather than whole columns because a tree next to the border drops leaves across it
    // here, while each separate chunk holds only what its own columns write.
    gen.Generate(both, -25, 0, 1.0f);
    for (int z = 0; z < 25; ++z) {
        for (int x = 0; x < 25; ++x) {
            EXPECT_EQ(Ground(left, x, z), Ground(both, x, z));
            EXPECT_EQ(Ground(right, x, z), Ground(both, x + 25, z));
        }
    }
}

TEST(TerrainTest, TheFlatCentreCoversChunksWithinItsRadiusAndGrowsNoTrees) {
    TerrainSettings s = Hills(99);
    s.flat_center = true;
    // The radius is counted in chunks and is exclusive: a length of 1.41 is flat, a length of
    // exactly 2 is not.
    s.flat_center_size = 2;
    s.flat_center_height = 16;
    struct Case {
        float indexLength;
        bool flat;
    };
    // The nine chunks around the origin have index lengths 0, 1 and sqrt(2); (2, 0) has 2.
    for (Case c :
         {Case{0.0f, true}, Case{1.0f, true}, Case{1.41421356f, true}, Case{2.0f, false}}) {
        BlockStorage cells(25, 100, 25);
        TerrainGenerator(s, Blocks()).Generate(cells, 0, 0, c.indexLength);
        int atFlat = 0;
        for (int x = 0; x < 25; ++x)
            for (int z = 0; z < 25; ++z) atFlat += Ground(cells, x, z) == 16;
        if (c.flat) {
            EXPECT_EQ(atFlat, 25 * 25) << c.indexLength;
            EXPECT_EQ(Count(cells, TRUNK), 0);
        } else {
            // Hills may pass through height 16 by chance, so the check asks for fewer than half of
            // the 625 columns and not for none.
            EXPECT_LT(atFlat, 25 * 25 / 2) << c.indexLength;
        }
    }
}

TEST(TerrainTest, AFlatCentreOffLeavesTheHills) {
    TerrainSettings s = Hills(99);
    s.flat_center_size = 50;  // a radius alone does nothing
    BlockStorage cells(25, 100, 25);
    TerrainGenerator(s, Blocks()).Generate(cells, 0, 0, 0.0f);
    // Both start beyond the heights expected of the surface, so the first column replaces them.
    int lo = 100, hi = -1;
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 25; ++z) {
            lo = std::min(lo, Ground(cells, x, z));
            hi = std::max(hi, Ground(cells, x, z));
        }
    EXPECT_GT(hi - lo, 1);
}

// A chunk generated whole is the chunk built column by column from each column's own noise
// value, in the same order (later columns' leaves may overwrite earlier cells), for many seeds
// and origins on both sides of the world's centre.
TEST(TerrainTest, AWholeChunkIsItsColumnsBuiltOneByOneFromTheirNoise) {
    for (int seed : {0, 1, 4242, 777, 99999, -31}) {
        // Every origin is a multiple of the chunk size of 25, near the centre and far out, with
        // mixed signs.
        for (auto [ox, oz] : {std::pair{0, 0}, {-25, 50}, {1000, -1000}, {-99975, 25}}) {
            const TerrainGenerator gen(Hills(seed), Blocks());
            BlockStorage whole(25, 100, 25), oneByOne(25, 100, 25);
            // z outside and x inside is the order to keep in the loops below. Crowns reach into
            // neighbouring columns and later columns write over them, so another order could leave
            // different blocks. Noise() takes world coordinates, BuildColumn() those inside the
            // box.
            gen.Generate(whole, ox, oz, 5.0f);
            for (int z = 0; z < 25; ++z)
                for (int x = 0; x < 25; ++x)
                    gen.BuildColumn(oneByOne, x, z, gen.Noise(ox + x, oz + z), false);
            for (int x = 0; x < 25; ++x)
                for (int z = 0; z < 25; ++z)
                    ASSERT_EQ(Column(whole, x, z, 99), Column(oneByOne, x, z, 99))
                        << "seed " << seed << " origin " << ox << ", " << oz << " column " << x
                        << ", " << z;
        }
    }
}

}  // namespace
}  // namespace by
