/*
 * Checks that the shipped block list, texture atlas and shape models fit together, then tests the
 * model parser on small texts. The fixture loads the catalogue and atlas anew for each test, and
 * the tests follow catalogue rows to atlas cells and count pixels by alpha. The models are checked
 * for size, winding and texture coordinates, which must stay off the atlas's clear cell.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/render/Texture.h"
#include "tests/support/TestEngine.h"
#include "world/BlockCatalogue.h"
#include "world/ShapeModel.h"

namespace by {
namespace {

// The shipped catalogue, atlas and models: what the world draws with.
class WorldAssetsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A missing file becomes an empty text here, so it shows up as failed checks on the names.
        catalogue = ParseBlockCatalogue(Assets::ReadText("blocks.txt").value_or(""));
        atlas = Texture::LoadAsset("textures/atlas.png");
        ASSERT_NE(atlas, nullptr);
        // The atlas is 16 x 16 cells of 16 pixels, which AlphaOf() and the 1/16 limits on texture
        // coordinates rely on.
        ASSERT_EQ(atlas->width(), 256);
        ASSERT_EQ(atlas->height(), 256);
    }

    // Counts of see-through (alpha 0), partly see-through and opaque pixels of a cell.
    struct Alpha {
        int clear = 0, partial = 0, opaque = 0;
    };
    Alpha AlphaOf(int col, int row) const {
        Alpha a;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Each pixel goes into exactly one count, so the three add up to 256 for a cell.
                float v = atlas->GetPixel(col * 16 + x, row * 16 + y).a;
                (v == 0.0f ? a.clear : v == 1.0f ? a.opaque : a.partial)++;
            }
        }
        return a;
    }
    // A block's id is its position in the names. An unknown name gives -1 and air is 0, which is
    // why callers test for more than 0.
    int Id(const std::string& name) const {
        for (size_t i = 0; i < catalogue.names.size(); ++i)
            if (catalogue.names[i] == name) return static_cast<int>(i);
        return -1;
    }

    BlockCatalogue catalogue;
    TexturePtr atlas;
};

TEST_F(WorldAssetsTest, TheCatalogueHoldsEveryNameTheWorldLooksUp) {
    EXPECT_GE(catalogue.names.size(), 32u);
    // Ids are stored in a byte, which can tell 256 blocks apart.
    EXPECT_LE(catalogue.names.size(), 256u);
    EXPECT_EQ(catalogue.names[0], "air");
    EXPECT_EQ(Debug::Count("UV parse error"), 0);
    for (const char* name :
         {"grass",    "dirt_top", "dirt",   "sand",     "snow",    "water",   "trunk",   "leaves",
          "leaves_2", "leaves_3", "window", "window_2", "plant_1", "plant_2", "plant_3", "plant_4",
          "chair",    "table",    "fence",  "books",    "stone",   "cobble",  "planks",  "bricks"})
        EXPECT_GT(Id(name), 0) << name;
    // A repeated name would shrink the set. Id() would find only the first of the two.
    std::set<std::string> unique(catalogue.names.begin(), catalogue.names.end());
    EXPECT_EQ(unique.size(), catalogue.names.size());
}

TEST_F(WorldAssetsTest, EveryBlockPointsAtPaintedCellsAndAirAtTheClearOne) {
    Alpha clearCell = AlphaOf(0, 0);
    EXPECT_EQ(clearCell.clear, 256);  // collision cubes of shaped blocks stay invisible
    for (size_t id = 1; id < catalogue.rows.size(); ++id) {
        for (int face = 0; face < 6; ++face) {
            // A row holds a column and row pair for each of the six faces, so face 5 is at 10 and
            // 11.
            int col = catalogue.rows[id][2 * face], row = catalogue.rows[id][2 * face + 1];
            // Stops the test before AlphaOf() could read pixels outside the atlas.
            ASSERT_TRUE(col >= 0 && col < 16 && row >= 0 && row < 16) << catalogue.names[id];
            EXPECT_GT(AlphaOf(col, row).opaque + AlphaOf(col, row).partial, 0)
                << catalogue.names[id] << " face " << face;
        }
    }
}

TEST_F(WorldAssetsTest, CutOutAndSeeThroughBlocksHaveHolesAndSolidOnesNone) {
    auto icon = [&](const char* name) {
        // Looks at face 0 only. The name must be in the catalogue, since the id is used directly
        // as an index.
        const UVRow& r = catalogue.rows[Id(name)];
        return AlphaOf(r[0], r[1]);
    };
    for (const char* name : {"leaves", "leaves_2", "leaves_3", "window", "window_2", "plant_1",
                             "plant_2", "plant_3", "plant_4"}) {
        EXPECT_GT(icon(name).clear, 16) << name;
        EXPECT_GT(icon(name).opaque, 8) << name;
    }
    Alpha water = icon("water");
    // Every pixel of water is partly see-through, with no holes and no opaque spots.
    EXPECT_EQ(water.partial, 256);
    for (const char* name : {"grass", "dirt_top", "dirt", "sand", "snow", "stone", "trunk",
                             "planks", "bricks", "books"})
        EXPECT_EQ(icon(name).opaque, 256) << name;
}

TEST_F(WorldAssetsTest, ShapedModelsStandOnTheirFootprintFaceOutwardAndUseTheAtlas) {
    for (const char* name : {"chair", "table", "fence", "books"}) {
        MeshPtr m = LoadShapeModel(std::string("models/") + name + ".obj");
        ASSERT_TRUE(m && !m->empty()) << name;
        ASSERT_EQ(m->uv().size(), m->vertices().size());
        Bounds b = m->bounds();
        EXPECT_GE(b.min().x, -0.5f - 1e-5f) << name;
        EXPECT_LE(b.max().x, 0.5f + 1e-5f) << name;
        EXPECT_GE(b.min().y, -0.5f - 1e-5f) << name;
        EXPECT_LE(b.max().y, 0.5f + 1e-5f) << name;
        EXPECT_NEAR(b.min().z, 0.0f, 1e-5f) << name;  // z is up: it stands on the floor
        EXPECT_LE(b.max().z, 1.0f + 1e-5f) << name;
        // Closed boxes whose faces turn clockwise seen from outside enclose a positive volume.
        double volume = 0.0;
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) /
        // 6. Over a closed mesh the parts outside cancel out, and a model turned inside out would
        // give a negative sum.
        for (size_t i = 0; i < t.size(); i += 3)
            volume += Vector3::Dot(v[t[i]], Vector3::Cross(v[t[i + 1]], v[t[i + 2]])) / 6.0;
        EXPECT_GT(volume, 0.01) << name;
        for (Vector2 uv : m->uv()) {
            EXPECT_TRUE(uv.x > 0.0f && uv.x < 1.0f && uv.y > 0.0f && uv.y < 1.0f) << name;
            EXPECT_FALSE(uv.x < 1.0f / 16 && uv.y < 1.0f / 16) << name;  // not the clear cell
        }
    }
    // No side may be longer than 1, as checked above, so a diagonal of sqrt(3) is possible only if
    // all three are 1.
    EXPECT_NEAR(LoadShapeModel("models/books.obj")->bounds().size().magnitude(), std::sqrt(3.0f),
                1e-4f);  // books fill their cell: they hide their neighbours' faces
}

TEST(ShapeModelTest, ReadsPositionsCoordinatesAndPolygonsIntoOneVertexPerPair) {
    MeshPtr m = ParseShapeModel(
        "# a quad and a triangle sharing corners\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.5 0.5\n"
        "f 1/1 2/2 3/3 4/4\n"
        "f 1/1 3/3 2/5\n",
        "test");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertexCount(), 5);  // corner 2 comes twice, with two coordinates
    // The quad makes vertices 0 to 3 and is split as a fan from its first corner. The triangle
    // reuses 0 and 2, and its pair 2/5 is new, so it becomes vertex 4.
    EXPECT_EQ(m->triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 4}));
    EXPECT_EQ(m->uv()[4], Vector2(0.5f, 0.5f));
}

// In order: a position with two numbers, a face naming a position that doesn't exist, corners
// without texture coordinates, and a face of two corners.
TEST(ShapeModelTest, MalformedModelsAreRefused) {
    Debug::SetCapture(true);
    for (const char* text : {"v 0 0\n", "v 0 0 0\nvt 0 0\nf 1/1 2/1 1/1\n", "v 0 0 0\nf 1 1 1\n",
                             "v 0 0 0\nvt 0 0\nf 1/1 1/1\n"}) {
        // Cleared for each text, so the count of one message belongs to that model alone.
        Debug::ClearCaptured();
        EXPECT_EQ(ParseShapeModel(text, "bad"), nullptr) << text;
        EXPECT_EQ(Debug::Captured().size(), 1u) << text;
    }
    Debug::SetCapture(false);
}

}  // namespace
}  // namespace by
