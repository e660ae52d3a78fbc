#include "persistence/VoxReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "tests/persistence/VoxBytes.h"

namespace by::test {
namespace {

using Cells = std::set<std::tuple<int, int, int>>;

Cells CellsOf(const VoxelModel& m) {
    Cells out;
    for (const Voxel& v : m.voxels) out.insert({v.x, v.y, v.z});
    return out;
}

VoxelReadResult Read(const std::vector<uint8_t>& bytes) {
    return ReadVox(bytes);
}

TEST(VoxReader, ZUpTurnsIntoYUpWithoutAMirror) {
    // A corner voxel and one a step along each of MagicaVoxel's axes: right, back, up.
    VoxBytes c;
    c.Size(4, 5, 6).Xyzi({{0, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 3}, {0, 0, 1, 4}, {3, 4, 5, 5}});
    VoxelReadResult r = Read(VoxBytes::File(c));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.model.size_x, 4);
    EXPECT_EQ(r.model.size_y, 6);  // up
    EXPECT_EQ(r.model.size_z, 5);  // away from the front
    std::map<int, std::tuple<int, int, int>> byColour;
    for (const Voxel& v : r.model.voxels) byColour[v.colour] = {v.x, v.y, v.z};
    EXPECT_EQ(byColour[2], std::make_tuple(1, 0, 0));  // right stays right
    EXPECT_EQ(byColour[3], std::make_tuple(0, 0, 1));  // back becomes +z, away from the viewer
    EXPECT_EQ(byColour[4], std::make_tuple(0, 1, 0));  // up becomes +y
}

TEST(VoxReader, PaletteFromRgbaShiftedByOneElseTheDefault) {
    VoxBytes withPalette;
    withPalette.Size(2, 1, 1)
        .Xyzi({{0, 0, 0, 1}, {1, 0, 0, 3}})
        .Rgba({{10, 20, 30, 255}, {0, 0, 0, 255}, {200, 100, 50, 255}});
    VoxelReadResult r = Read(VoxBytes::File(withPalette));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.model.palette.size(), 256u);
    EXPECT_EQ(r.model.palette[1], (VoxelColour{10, 20, 30}));
    EXPECT_EQ(r.model.palette[3], (VoxelColour{200, 100, 50}));

    VoxBytes without;
    without.Size(1, 1, 1).Xyzi({{0, 0, 0, 1}});
    r = Read(VoxBytes::File(without));
    ASSERT_TRUE(r.ok) << r.error;
    // The editor's palette: white first, red in the colour cube, the grey ramp at the end.
    EXPECT_EQ(r.model.palette[1], (VoxelColour{255, 255, 255}));
    EXPECT_EQ(r.model.palette[36], (VoxelColour{255, 0, 0}));
    EXPECT_EQ(r.model.palette[215], (VoxelColour{0, 0, 51}));
    EXPECT_EQ(r.model.palette[216], (VoxelColour{238, 0, 0}));
    EXPECT_EQ(r.model.palette[255], (VoxelColour{17, 17, 17}));
}

TEST(VoxReader, UnknownChunksArePassedOver) {
    VoxBytes c;
    c.Chunk("PACK", VoxBytes().U32(1));
    c.Size(1, 1, 1);
    c.Chunk("MATL", VoxBytes().U32(1).Dict({{"_type", "_metal"}}));
    c.Xyzi({{0, 0, 0, 7}});
    c.Chunk("LAYR", VoxBytes().U32(0).Dict({}).U32(0xffffffffu));
    // A chunk with children of its own: all of it is skipped.
    VoxBytes inner;
    inner.Size(9, 9, 9);
    c.Tag("ABCD").U32(4).U32(static_cast<uint32_t>(inner.bytes.size())).U32(0).Raw(inner.bytes);
    VoxelReadResult r = Read(VoxBytes::File(c));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.model.voxels.size(), 1u);
    EXPECT_EQ(r.model.size_x, 1);
}

TEST(VoxReader, ModelsWithoutASceneStandSideBySide) {
    VoxBytes c;
    c.Size(2, 1, 1).Xyzi({{0, 0, 0, 1}, {1, 0, 0, 1}});
    c.Size(1, 1, 3).Xyzi({{0, 0, 0, 2}, {0, 0, 2, 2}});
    VoxelReadResult r = Read(VoxBytes::File(c));
    ASSERT_TRUE(r.ok) << r.error;
    // Two cells, a gap, then the second model, both on the ground.
    EXPECT_EQ(r.model.size_x, 4);
    EXPECT_EQ(r.model.size_y, 3);
    EXPECT_EQ(CellsOf(r.model), (Cells{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 2, 0}}));
}

TEST(VoxReader, TheSceneGraphPlacesAndTurnsModels) {
    // Model 0 at the origin; model 1 moved 5 right and 2 up, and a second copy of model 1
    // turned a quarter about the up axis (x -> y).
    VoxBytes c;
    c.Size(1, 1, 1).Xyzi({{0, 0, 0, 1}});
    c.Size(3, 1, 1).Xyzi({{0, 0, 0, 2}, {1, 0, 0, 2}, {2, 0, 0, 2}});
    c.Trn(0, 1, "").Grp(1, {2, 4, 6});
    c.Trn(2, 3, "0 0 0").Shp(3, 0);
    c.Trn(4, 5, "5 0 2").Shp(5, 1);
    // Rotation byte 17: row 0 takes column 1 with a minus, row 1 column 0, row 2 column 2.
    c.Trn(6, 7, "0 5 0", "17").Shp(7, 1);
    VoxelReadResult r = Read(VoxBytes::File(c));
    ASSERT_TRUE(r.ok) << r.error;
    // In MagicaVoxel's axes: (0,0,0); (4..6, 0, 2); and (0, 4..6, 0). Shifted to start at 0
    // and turned into the world's axes (x, z up, y back).
    EXPECT_EQ(r.model.size_x, 7);
    EXPECT_EQ(r.model.size_y, 3);
    EXPECT_EQ(r.model.size_z, 7);
    EXPECT_EQ(CellsOf(r.model),
              (Cells{{0, 0, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}}));
}

TEST(VoxReader, LoopsAndSharedNodesInTheSceneGraphEndTheWalk) {
    VoxBytes loop;
    loop.Size(1, 1, 1).Xyzi({{0, 0, 0, 1}});
    loop.Trn(0, 1, "").Grp(1, {0, 2});
    loop.Trn(2, 3, "").Shp(3, 0);
    // Sixty groups each naming the next one twice: 2^60 paths to the one shape at the end.
    VoxBytes paths;
    paths.Size(1, 1, 1).Xyzi({{0, 0, 0, 1}});
    paths.Trn(0, 1, "");
    for (uint32_t g = 1; g <= 60; ++g) paths.Grp(g, {g + 1, g + 1});
    paths.Trn(61, 62, "").Shp(62, 0);
    for (const VoxBytes* c : {&loop, &paths}) {
        VoxelReadResult r = Read(VoxBytes::File(*c));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.model.voxels.empty());
        EXPECT_EQ(r.model.size_x, 1);
    }
}

TEST(VoxReader, BadFilesAreRefusedWithAReason) {
    auto file = [](VoxBytes c) { return VoxBytes::File(c); };
    VoxBytes oneModel;
    oneModel.Size(1, 1, 1).Xyzi({{0, 0, 0, 1}});
    std::vector<uint8_t> cutShort = file(oneModel);
    cutShort.resize(cutShort.size() - 2);
    std::vector<uint8_t> mainLies = file(oneModel);
    mainLies[16] = 0xff;  // MAIN's children size, now larger than the file
    VoxBytes manyModels, manyNodes;
    for (size_t i = 0; i <= VoxelLimits::kMaxModels; ++i) manyModels.Size(1, 1, 1).Xyzi({});
    for (uint32_t i = 0; i <= VoxelLimits::kMaxSceneNodes; ++i) manyNodes.Grp(i, {});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"too many models", file(manyModels), "more models than 65536"},
        {"too many scene nodes", file(manyNodes), "more scene nodes than 65536"},
        {"empty", {}, "not a MagicaVoxel file"},
        {"other magic", {'R', 'I', 'F', 'F', 150, 0, 0, 0}, "not a MagicaVoxel file"},
        {"no MAIN", VoxBytes().Tag("VOX ").U32(150).Tag("SIZE").bytes, "MAIN chunk is missing"},
        {"MAIN longer than the file", mainLies, "MAIN runs past"},
        {"file cut short", cutShort, "MAIN runs past"},
        {"chunk longer than MAIN", file(VoxBytes().Tag("SIZE").U32(100).U32(0).U32(1)),
         "SIZE runs past the end of MAIN"},
        {"header cut short", file(VoxBytes().Tag("SIZE").U32(1)), "chunk header is cut short"},
        {"no model", file(VoxBytes().Chunk("MATL", VoxBytes().U32(1).Dict({}))), "no model"},
        {"size 0", file(VoxBytes().Size(0, 1, 1).Xyzi({})), "model size must be 1 to 256"},
        {"size 257", file(VoxBytes().Size(257, 1, 1).Xyzi({})), "model size must be 1 to 256"},
        {"negative size", file(VoxBytes().Size(0xffffffffu, 1, 1)), "model size must be"},
        {"XYZI first", file(VoxBytes().Xyzi({{0, 0, 0, 1}})), "XYZI without its SIZE"},
        {"SIZE twice", file(VoxBytes().Size(1, 1, 1).Size(1, 1, 1)), "SIZE without its XYZI"},
        {"SIZE last", file(VoxBytes().Size(1, 1, 1)), "SIZE without its XYZI"},
        {"voxel outside", file(VoxBytes().Size(2, 2, 2).Xyzi({{0, 0, 2, 1}})),
         "outside its model's size"},
        // A count of a billion voxels in a chunk of one: refused before anything is made.
        {"count lies",
         file(VoxBytes().Size(1, 1, 1).Chunk("XYZI", VoxBytes().U32(1000000000).Raw({0, 0, 0, 1}))),
         "voxel count is larger than its chunk"},
        {"short palette",
         file(VoxBytes().Size(1, 1, 1).Xyzi({{0, 0, 0, 1}}).Chunk("RGBA", VoxBytes().U32(0))),
         "RGBA is damaged"},
        {"dictionary lies",
         file(VoxBytes()
                  .Size(1, 1, 1)
                  .Xyzi({{0, 0, 0, 1}})
                  .Chunk("nTRN", VoxBytes().U32(0).U32(0x7fffffff))),
         "nTRN is damaged"},
        {"only empty voxels", file(VoxBytes().Size(1, 1, 1).Xyzi({{0, 0, 0, 0}})), "no voxel"},
        {"models far apart",
         file(VoxBytes()
                  .Size(1, 1, 1)
                  .Xyzi({{0, 0, 0, 1}})
                  .Trn(0, 1, "")
                  .Grp(1, {2, 4})
                  .Trn(2, 3, "0 0 0")
                  .Shp(3, 0)
                  .Trn(4, 5, "5000 0 0")
                  .Shp(5, 0)),
         "spread over more than 1024"},
    };
    for (const Case& c : cases) {
        VoxelReadResult r = Read(c.bytes);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

}  // namespace
}  // namespace by::test
