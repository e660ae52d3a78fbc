/*
 * Builds chunk meshes from small hand-filled grids and checks their vertices, texture cells,
 * winding, bounds and order. A test fills cells, may change the rows, templates or names, and then
 * calls Build, which works out the block classes again and runs the mesher into three lists: main,
 * water and plants. A quad has four vertices, so vertex counts tell how many faces were drawn.
 * Later tests compare the result with a second, plainly written mesher and with the quad estimate;
 * both use the classes the last Build left in the fixture, so Build has to run first.
 */
#include "world/ChunkMesher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"

namespace by {
namespace {

// A small catalogue: every block has its own cells, and the block "faces" a different cell on
// each face, so the cell a face shows tells which entry it came from.
class MesherTest : public ::testing::Test {
  protected:
    // Each value is a block id and also the index of its name and UV row in SetUp, so the order
    // here and the order of the names there must stay the same.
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

    void SetUp() override {
        const char* names[COUNT] = {"air",     "stone",    "faces",    "water",    "leaves",
                                    "window",  "window_2", "leaves_2", "leaves_3", "plant_1",
                                    "plant_2", "plant_3",  "plant_4",  "chair",    "table",
                                    "fence",   "books"};
        for (int id = 0; id < COUNT; ++id) {
            ids[names[id]] = static_cast<uint8_t>(id);
            UVRow row;
            // A row holds six pairs, one per face, each an atlas column and row. Stone, with id 1,
            // gets (1, 1) six times.
            for (int i = 0; i < 12; i += 2) row[i] = id, row[i + 1] = 1;
            rows.push_back(row);
        }
        // Face f shows column f + 1 in atlas row 0, so a column read back from the mesh names its
        // face.
        rows[FACES] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
        // Six different columns let the plant test see which four of the pairs are used.
        rows[PLANT_1] = {7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3};
        // Templates of different sizes, so each one's share of the mesh shows.
        for (int n : {3, 6, 9, 12}) templates.push_back(Triangles(n));
    }

    // Makes a template whose vertices each appear once in the triangle list, so vertexCount should
    // be a multiple of 3. The points lie on one line: only their number matters to the tests that
    // use it.
    static MeshPtr Triangles(int vertexCount) {
        auto m = std::make_shared<Mesh>();
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<uint32_t> t;
        for (int i = 0; i < vertexCount; ++i) {
            v.push_back({0.1f * i, 0.0f, 0.5f});
            uv.push_back({0.01f * i, 0.5f});
            t.push_back(static_cast<uint32_t>(i));
        }
        m->SetVertices(v);
        m->SetUV(uv);
        m->SetTriangles(t);
        return m;
    }

    // Classes and mesher are made afresh on each call, so changes to ids, rows, templates or cells
    // since the last call take effect.
    ChunkMeshData Build() {
        // An unknown name gives 0, the id of air, which is how a catalogue without that block
        // looks to the classes.
        auto lookup = [this](const std::string& n) -> uint8_t {
            auto it = ids.find(n);
            return it == ids.end() ? 0 : it->second;
        };
        classes = BlockClasses::Build(WATER, LEAVES, WINDOW, lookup);
        ChunkMeshData data;
        ChunkMesher(classes, rows, 16, &templates).Build(cells, data);
        return data;
    }

    // The atlas cell a quad's first corner lies in.
    static std::pair<int, int> CellOfQuad(const MeshBuffers& b, int quad) {
        // The corner lies slightly inside its cell, so rounding down is exact: column 1 starts at
        // 0.0625, the corner is at 0.063, and 0.063 * 16 = 1.008 gives 1.
        Vector2 uv = b.uvs[quad * 4];
        return {static_cast<int>(std::floor(uv.x * 16)), static_cast<int>(std::floor(uv.y * 16))};
    }

    // Block names to ids, as Build's lookup sees them; erasing an entry imitates a catalogue
    // without that block.
    std::map<std::string, uint8_t> ids;
    std::vector<UVRow> rows;
    // Indexed by shape: chair, table, fence, books, with 3, 6, 9 and 12 vertices unless a test
    // replaces them.
    std::vector<MeshPtr> templates;
    // Filled by Build and read afterwards by the tests that call PlainRebuild or EstimateQuads.
    BlockClasses classes;
    BlockStorage cells{25, 100, 25};
};

TEST_F(MesherTest, ASingleCubeIsSixQuads) {
    cells.SetBlock(5, 5, 5, STONE);
    ChunkMeshData d = Build();
    EXPECT_EQ(d.main.verts.size(), 24u);
    EXPECT_EQ(d.main.uvs.size(), 24u);
    EXPECT_EQ(d.main.tris.size(), 36u);
    EXPECT_EQ(d.main.v_count, 24);
    EXPECT_TRUE(d.water.empty());
    EXPECT_TRUE(d.plants.empty());
    // The quad is split along the diagonal from corner 0 to corner 2, and both triangles run the
    // same way round.
    const std::vector<uint32_t> firstQuad = {0, 2, 1, 0, 3, 2};
    EXPECT_EQ(std::vector<uint32_t>(d.main.tris.begin(), d.main.tris.begin() + 6), firstQuad);
}

// Each face must be seen from its neighbour's side: clockwise there, so the cross product of
// its first triangle's edges points out of the cube.
TEST_F(MesherTest, EveryFaceOfACubeFacesItsNeighbour) {
    cells.SetBlock(5, 5, 5, STONE);
    ChunkMeshData d = Build();
    // Face order used throughout: -Z, +Z, +Y, -Y, +X, -X. UV rows, swap tables and neighbour
    // offsets all follow it.
    const Vector3 outward[6] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0},
                                {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    // The cube in cell 5 spans 5 to 6 on each axis, so its middle is at 5.5.
    const Vector3 centre{5.5f, 5.5f, 5.5f};
    for (int f = 0; f < 6; ++f) {
        // Each face has six indices and four vertices, so face f starts at index 6 * f and at
        // vertex 4 * f.
        const Vector3 a = d.main.verts[d.main.tris[6 * f]],
                      b = d.main.verts[d.main.tris[6 * f + 1]],
                      c = d.main.verts[d.main.tris[6 * f + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        EXPECT_EQ(n, outward[f]) << "face " << f;
        // Corners 0 and 2 are opposite, so their midpoint is the middle of the face. This catches
        // a face that points the right way but sits on the wrong side of the cube.
        Vector3 mid = (d.main.verts[4 * f] + d.main.verts[4 * f + 2]) * 0.5f;
        EXPECT_EQ(mid - centre, outward[f] * 0.5f) << "face " << f;
    }
}

struct NeighbourCase {
    const char* neighbour;
    int main, water, plants;  // vertex counts
};

TEST_F(MesherTest, ACubeKeepsItsFaceTowardOpenBlocksAndLosesItTowardCubesAndBooks) {
    // The stone alone gives 24 vertices. Two stones lose the two faces where they touch: 48 - 8 =
    // 40. Shaped blocks add their template and a whole cube of 24; chair, table and fence leave
    // the stone's face in place, while books hide it, so the stone gives 20.
    const std::vector<NeighbourCase> cases = {
        {"air", 24, 0, 0},
        {"stone", 40, 0, 0},
        {"water", 24, 8, 0},
        {"leaves", 48, 0, 0},
        {"window", 48, 0, 0},
        {"window_2", 48, 0, 0},
        {"leaves_2", 48, 0, 0},
        {"leaves_3", 48, 0, 0},
        {"plant_1", 24, 0, 16},
        {"plant_4", 24, 0, 16},
        {"chair", 24 + 3 + 24, 0, 0},
        {"table", 24 + 6 + 24, 0, 0},
        {"fence", 24 + 9 + 24, 0, 0},
        {"books", 20 + 12 + 24, 0, 0},
    };
    for (const NeighbourCase& c : cases) {
        cells = BlockStorage(25, 100, 25);
        cells.SetBlock(5, 5, 5, STONE);
        cells.SetBlock(6, 5, 5, ids[c.neighbour]);
        ChunkMeshData d = Build();
        // v_count is kept apart from the vertex list, so both are checked and must agree.
        EXPECT_EQ(d.main.v_count, c.main) << c.neighbour;
        EXPECT_EQ(static_cast<int>(d.main.verts.size()), c.main) << c.neighbour;
        EXPECT_EQ(d.water.v_count, c.water) << c.neighbour;
        EXPECT_EQ(d.plants.v_count, c.plants) << c.neighbour;
    }
}

TEST_F(MesherTest, TwoLeavesSideBySideKeepAllTheirFaces) {
    // The leaves touch on one face each, yet both draw all six: 2 * 24 = 48.
    cells.SetBlock(5, 5, 5, LEAVES);
    cells.SetBlock(5, 6, 5, LEAVES);
    EXPECT_EQ(Build().main.v_count, 48);
}

TEST_F(MesherTest, CubesOnTheChunksBorderAlwaysGetTheirOutwardFaces) {
    // These cells have neighbours outside the grid, in up to three directions at once; such
    // neighbours must count as open.
    for (Vector3Int at : {Vector3Int{0, 0, 0}, Vector3Int{24, 99, 24}, Vector3Int{0, 50, 24}}) {
        cells = BlockStorage(25, 100, 25);
        cells.SetBlock(at.x, at.y, at.z, STONE);
        EXPECT_EQ(Build().main.v_count, 24) << at.x << " " << at.y << " " << at.z;
    }
}

TEST_F(MesherTest, BuriedCubesAddNothing) {
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) cells.SetBlock(4 + x, 4 + y, 4 + z, STONE);
    EXPECT_EQ(Build().main.v_count, 9 * 6 * 4);  // 3 x 3 faces on each of six sides
}

// Read per face: which face's entry of the UV row shows, for rotations 0 to 3.
TEST_F(MesherTest, RotationExchangesTheSideCellsOfACube) {
    enum { NZ = 1, PZ = 2, TOP = 3, BOTTOM = 4, PX = 5, NX = 6 };  // columns of "faces"
    // The first index is the rotation, the second the face. At rotation 1 the -Z face shows the
    // cell of -X and the +X face that of -Z, while top and bottom keep their own at every
    // rotation.
    const int expected[4][6] = {
        {NZ, PZ, TOP, BOTTOM, PX, NX},
        {NX, PX, TOP, BOTTOM, NZ, PZ},
        {PZ, NZ, TOP, BOTTOM, NX, PX},
        {PX, NX, TOP, BOTTOM, PZ, NZ},
    };
    // Stored values above 3 wrap round: 4 acts as 0, 5 as 1 and 7 as 3.
    for (int stored : {0, 1, 2, 3, 4, 5, 7}) {
        cells = BlockStorage(25, 100, 25);
        cells.SetBlock(5, 5, 5, FACES);
        cells.SetRot(5, 5, 5, stored);
        ChunkMeshData d = Build();
        ASSERT_EQ(d.main.v_count, 24);
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(CellOfQuad(d.main, f).first, expected[stored % 4][f])
                << "rotation " << stored << " face " << f;
    }
}

TEST_F(MesherTest, ClearCubesIgnoreTheirRotation) {
    // With the row of "faces", a rotation taken into account would show: rotation 1 would put
    // column 6 on the first face instead of 1.
    rows[LEAVES] = rows[FACES];
    cells.SetBlock(5, 5, 5, LEAVES);
    cells.SetRot(5, 5, 5, 1);
    ChunkMeshData d = Build();
    for (int f = 0; f < 6; ++f) EXPECT_EQ(CellOfQuad(d.main, f).first, f + 1);
}

TEST_F(MesherTest, QuadCornersTakeTheirCellsCornersMovedInward) {
    MeshBuffers b;
    // Column 1 and row 2 of a 16 by 16 atlas cover 0.0625 to 0.125 across and 0.125 to 0.1875 up.
    // Each corner is drawn in by 0.0005, which keeps sampling off the neighbouring cells.
    AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 1, 2, 0, b.verts, b.uvs, b.tris, 16);
    ASSERT_EQ(b.uvs.size(), 4u);
    EXPECT_FLOAT_EQ(b.uvs[0].x, 0.0625f + 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[0].y, 0.125f + 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[1].x, 0.125f - 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[1].y, 0.125f + 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[2].x, 0.125f - 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[2].y, 0.1875f - 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[3].x, 0.0625f + 0.0005f);
    EXPECT_FLOAT_EQ(b.uvs[3].y, 0.1875f - 0.0005f);
}

TEST_F(MesherTest, AWaterColumnHasOneSurfacePairOnItsTopBlock) {
    // Only the block at y = 12 has no water above it, so the column gives a single surface, at 12
    // + 0.9.
    for (int y = 10; y <= 12; ++y) cells.SetBlock(3, y, 4, WATER);
    cells.SetBlock(8, 20, 8, WATER);
    cells.SetBlock(8, 21, 8, STONE);  // water under a cube keeps its surface
    cells.SetBlock(0, 99, 0, WATER);  // at the top of the chunk, air above
    ChunkMeshData d = Build();
    // Three surfaces, each made of two quads with eight vertices together.
    ASSERT_EQ(d.water.v_count, 3 * 8);
    const float heights[3] = {99.9f, 12.9f, 20.9f};  // in the order x, then z
    for (int i = 0; i < 3; ++i)
        for (int v = 0; v < 8; ++v) EXPECT_FLOAT_EQ(d.water.verts[8 * i + v].y, heights[i]);
    // The second surface starts at vertex 8; vertices 8 and 10 are opposite corners of its upper
    // quad.
    EXPECT_EQ(d.water.verts[8], Vector3(3, 12.9f, 4));
    EXPECT_EQ(d.water.verts[10], Vector3(4, 12.9f, 5));
    // The first quad faces up, the second down.
    for (int q = 0; q < 2; ++q) {
        // Both quads cover the same square with opposite winding, so the surface shows from above
        // and from below the water.
        const auto& t = d.water.tris;
        Vector3 n = Vector3::Cross(d.water.verts[t[6 * q + 1]] - d.water.verts[t[6 * q]],
                                   d.water.verts[t[6 * q + 2]] - d.water.verts[t[6 * q]]);
        EXPECT_GT(n.y * (q == 0 ? 1.0f : -1.0f), 0.0f);
    }
    EXPECT_EQ(d.main.v_count, 24);  // water itself adds nothing to the main mesh
}

TEST_F(MesherTest, APlantIsFourQuadsInThePlantMeshAndNothingInTheMainMesh) {
    cells.SetBlock(2, 7, 3, PLANT_1);
    cells.SetRot(2, 7, 3, 2);  // ignored
    ChunkMeshData d = Build();
    EXPECT_EQ(d.main.v_count, 0);
    ASSERT_EQ(d.plants.v_count, 16);
    // Two upright planes cross in the middle of the cell, one at z = 3.5 and one at x = 2.5. Each
    // is drawn twice, starting from opposite ends, so that it shows from both sides.
    EXPECT_EQ(d.plants.verts[0], Vector3(2, 7, 3.5f));
    EXPECT_EQ(d.plants.verts[2], Vector3(3, 8, 3.5f));
    EXPECT_EQ(d.plants.verts[4], Vector3(3, 7, 3.5f));
    EXPECT_EQ(d.plants.verts[8], Vector3(2.5f, 7, 3));
    EXPECT_EQ(d.plants.verts[12], Vector3(2.5f, 7, 4));
    // Entries 4 to 7, the pairs for top and bottom, are not used by a plant.
    const int cellColumns[4] = {7, 8, 11, 12};  // row entries 0-1, 2-3, 8-9, 10-11
    for (int q = 0; q < 4; ++q) EXPECT_EQ(CellOfQuad(d.plants, q).first, cellColumns[q]);
}

TEST_F(MesherTest, AChairLandsInItsCellTurnedByItsRotation) {
    templates[0] = std::make_shared<Mesh>();
    // The template lies on its back: its z becomes height and its y becomes -z. The first point
    // (0.5, 0.5, 1) turns to (0.5, 1, -0.5), moves by (0.5, 0, 0.5) to (1, 1, 0), and in cell (3,
    // 10, 4) ends at (4, 11, 4).
    templates[0]->SetVertices({{0.5f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0, 0, 0}});
    templates[0]->SetUV({{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}});
    templates[0]->SetTriangles({0, 1, 2});
    cells.SetBlock(3, 10, 4, CHAIR);
    ChunkMeshData d = Build();
    ASSERT_EQ(d.main.v_count, 3 + 24);
    EXPECT_LT((d.main.verts[0] - Vector3(4, 11, 4)).magnitude(), 1e-5f);
    EXPECT_EQ(d.main.uvs[1], Vector2(0.3f, 0.4f));
    EXPECT_EQ(d.main.tris[0], 0u);

    // The second point (1, 0, 0) now turns to (0, 0, -1); with the half-cell shift and the cell's
    // place it lands at (3.5, 10, 3.5).
    cells.SetRot(3, 10, 4, 1);
    d = Build();
    // Rotation 1 turns the template's +X side toward -Z.
    EXPECT_LT((d.main.verts[1] - Vector3(3.5f, 10, 3.5f)).magnitude(), 1e-5f);
}

TEST_F(MesherTest, ShapedBlocksFollowTheQuarterTurnTable) {
    templates[1] = std::make_shared<Mesh>();
    // Three different sizes, none zero, so a swapped axis or a wrong sign cannot pass unseen.
    const Vector3 p{0.3f, 0.2f, 0.7f};
    templates[1]->SetVertices({p});
    templates[1]->SetUV({{0, 0}});
    // Places relative to the middle of the cell's floor, for rotations 0 to 3. The height is p.z
    // each time; rotation 0 gives (0.3, 0.7, -0.2) and rotation 1 gives (-0.2, 0.7, -0.3).
    const Vector3 expected[4] = {
        {p.x, p.z, -p.y}, {-p.y, p.z, -p.x}, {-p.x, p.z, p.y}, {p.y, p.z, p.x}};
    for (int r = 0; r < 4; ++r) {
        cells.SetBlock(0, 0, 0, TABLE);
        cells.SetRot(0, 0, 0, r);
        ChunkMeshData d = Build();
        // The block is in cell (0, 0, 0), so taking off the half-cell shift leaves just the turned
        // point.
        Vector3 got = d.main.verts[0] - Vector3(0.5f, 0.0f, 0.5f);
        EXPECT_LT((got - expected[r]).magnitude(), 1e-5f) << "rotation " << r;
    }
}

TEST_F(MesherTest, AShapedBlockAddsItsTemplateAndAnUntexturedCollisionCube) {
    cells.SetBlock(2, 2, 2, FENCE);
    ChunkMeshData d = Build();
    ASSERT_EQ(d.main.v_count, 9 + 24);
    ASSERT_EQ(d.main.tris.size(), 9u + 36u);
    EXPECT_EQ(d.main.tris[9], 9u);  // the cube's indices follow the template's vertices
    // The template's nine vertices come first, so quad q starts at 9 + 4 * q. All six quads use
    // atlas cell (0, 0).
    for (int q = 0; q < 6; ++q) {
        Vector2 uv = d.main.uvs[9 + 4 * q];
        EXPECT_LT(uv.x, 1.0f / 16);
        EXPECT_LT(uv.y, 1.0f / 16);
    }
    templates[2] = std::make_shared<Mesh>();  // an empty template
    EXPECT_EQ(Build().main.v_count, 24);
    // Only indexes 0 and 1 remain. The fence, index 2, still gets its collision cube, and its
    // missing template is reported in bit 2.
    templates.resize(2);  // no template at all for the fence
    d = Build();
    EXPECT_EQ(d.main.v_count, 24);
    EXPECT_TRUE(d.shapesWithoutTemplate.test(2));
}

TEST_F(MesherTest, IdsWithoutAUVRowDrawNothingAndAreReported) {
    // The rows end at COUNT - 1, so id 200 has none.
    cells.SetBlock(1, 1, 1, 200);
    cells.SetBlock(9, 9, 9, STONE);
    ChunkMeshData d = Build();
    EXPECT_EQ(d.main.v_count, 24);
    EXPECT_TRUE(d.idsWithoutRow.test(200));
    EXPECT_EQ(d.idsWithoutRow.count(), 1u);
}

TEST_F(MesherTest, ACatalogueMissingTheShapedNamesStillLeavesAirEmpty) {
    // The lookup now gives 0 for these names. If air were then classed as a shape, every empty
    // cell would add a cube, so a count of 24 proves it was not.
    ids.erase("chair");
    ids.erase("books");
    cells.SetBlock(1, 1, 1, STONE);
    EXPECT_EQ(Build().main.v_count, 24);
}

// The mesher writes the box with the faces and no normals (what draws the mesh works them out
// from the corners); the box must be what the mesh itself would work out from its vertices.
TEST_F(MesherTest, BoundsMatchWhatTheMeshWorksOutAndNoNormalsAreKept) {
    auto box = std::make_shared<Mesh>();  // a wedge, so vertices are shared between faces
    box->SetVertices({{-0.4f, -0.4f, 0}, {0.4f, -0.4f, 0}, {0, 0.4f, 0}, {0, 0, 0.9f}});
    box->SetUV({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    box->SetTriangles({0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    templates[0] = box;
    // One block or more of each way of drawing, so that none of the three lists is empty when its
    // box is compared.
    cells.SetBlock(1, 1, 1, STONE);
    cells.SetBlock(2, 1, 1, FACES);
    cells.SetRot(2, 1, 1, 3);
    cells.SetBlock(3, 1, 1, CHAIR);
    cells.SetRot(3, 1, 1, 1);
    cells.SetBlock(4, 7, 9, LEAVES);
    cells.SetBlock(5, 1, 1, WATER);
    cells.SetBlock(6, 2, 1, PLANT_3);
    ChunkMeshData d = Build();
    for (MeshBuffers* b : {&d.main, &d.water, &d.plants}) {
        ASSERT_FALSE(b->empty());
        Mesh reference;
        // The reference gets the same vertices and works its box out from them alone.
        reference.SetVertices(b->verts);
        reference.RecalculateBounds();
        EXPECT_EQ(b->lo, reference.bounds().min());
        EXPECT_EQ(b->hi, reference.bounds().max());
    }
}

// The rebuild written out plainly, pass after pass and cell after cell, reading every cell
// through the range-tested accessor: what the single sweep must reproduce exactly.
struct PlainMeshes {
    MeshBuffers main, water, plants;
};
// Expects a filled template for every shape that occurs in cells, since it reads them without a
// test. The loops run x, then z, then y, and that order matters because the lists are compared
// entry by entry.
PlainMeshes PlainRebuild(const BlockStorage& cells, const BlockClasses& k,
                         const std::vector<UVRow>& rows, const std::vector<MeshPtr>& templates) {
    PlainMeshes out;
    const int sx = cells.sizeX(), sy = cells.sizeY(), sz = cells.sizeZ();
    const float cell = 1.0f / 16;
    // Adds face f of the cell at x, y, z, showing atlas column u and row v.
    auto face = [&](MeshBuffers& b, int x, int y, int z, int f, int u, int v) {
        Vector3 base(x, y, z);
        const auto& c = ChunkMesher::kFaceCorners[f];
        b.Quad(base + c[0], base + c[1], base + c[2], base + c[3], u, v, cell);
    };
    // Same order as kFaceCorners, so that entry f is the cell that face f looks into.
    const int nb[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z)
            for (int y = 0; y < sy; ++y) {
                uint8_t g = cells.GetBlock(x, y, z);
                int r = cells.GetRot(x, y, z) % 4;
                if (k.kind[g] == DrawKind::Cube && g < rows.size()) {
                    // A cube's face is drawn only where the neighbour is open; at the grid's edge
                    // GetBlock is asked for a cell outside. kFaceSwap turns the face's entry
                    // numbers into the ones to read at this rotation.
                    for (int f = 0; f < 6; ++f)
                        if (k.open[cells.GetBlock(x + nb[f][0], y + nb[f][1], z + nb[f][2])])
                            face(out.main, x, y, z, f, rows[g][ChunkMesher::kFaceSwap[r][2 * f]],
                                 rows[g][ChunkMesher::kFaceSwap[r][2 * f + 1]]);
                } else if (k.kind[g] == DrawKind::ClearCube && g < rows.size()) {
                    // Clear cubes look at neither neighbours nor rotation.
                    for (int f = 0; f < 6; ++f)
                        face(out.main, x, y, z, f, rows[g][2 * f], rows[g][2 * f + 1]);
                } else if (k.kind[g] == DrawKind::Shaped) {
                    const Mesh& m = *templates[k.shapedIndex[g]];
                    // Taken before the template's vertices go in: its triangles count from 0 and
                    // must be moved up by what the list already holds.
                    uint32_t n = static_cast<uint32_t>(out.main.v_count);
                    for (size_t i = 0; i < m.vertices().size(); ++i) {
                        out.main.verts.push_back(Quaternion::Euler(-90.0f, r * 90.0f, 0.0f) *
                                                     m.vertices()[i] +
                                                 Vector3(0.5f, 0, 0.5f) + Vector3(x, y, z));
                        out.main.uvs.push_back(m.uv()[i]);
                    }
                    for (uint32_t t : m.triangles()) out.main.tris.push_back(n + t);
                    // These vertices went in without Quad, so the count is raised by hand;
                    // otherwise the next shaped block would start from too low a number.
                    out.main.v_count += m.vertexCount();
                    // The collision cube always has all six faces, whatever stands beside it.
                    for (int f = 0; f < 6; ++f) face(out.main, x, y, z, f, 0, 0);
                }
            }
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z)
            for (int y = 0; y < sy; ++y) {
                uint8_t g = cells.GetBlock(x, y, z);
                // Water below more water has no surface. The test for 0 keeps air out should the
                // catalogue have no water and k.water be 0.
                if (g != k.water || g == 0 || cells.GetBlock(x, y + 1, z) == k.water) continue;
                const float h = y + 0.9f, fx = static_cast<float>(x), fz = static_cast<float>(z);
                // Entries 4 and 5, the top face's cell, serve both the upper and the lower quad.
                out.water.Quad({fx, h, fz}, {fx + 1, h, fz}, {fx + 1, h, fz + 1}, {fx, h, fz + 1},
                               rows[g][4], rows[g][5], cell);
                out.water.Quad({fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1}, {fx + 1, h, fz},
                               rows[g][4], rows[g][5], cell);
            }
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z)
            for (int y = 0; y < sy; ++y) {
                uint8_t g = cells.GetBlock(x, y, z);
                if (k.kind[g] != DrawKind::Plant) continue;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y),
                            fz = static_cast<float>(z), mz = fz + 0.5f, mx = fx + 0.5f;
                const UVRow& row = rows[g];
                MeshBuffers& p = out.plants;
                p.Quad({fx, fy, mz}, {fx + 1, fy, mz}, {fx + 1, fy + 1, mz}, {fx, fy + 1, mz},
                       row[0], row[1], cell);
                p.Quad({fx + 1, fy, mz}, {fx, fy, mz}, {fx, fy + 1, mz}, {fx + 1, fy + 1, mz},
                       row[2], row[3], cell);
                p.Quad({mx, fy, fz}, {mx, fy, fz + 1}, {mx, fy + 1, fz + 1}, {mx, fy + 1, fz},
                       row[8], row[9], cell);
                p.Quad({mx, fy, fz + 1}, {mx, fy, fz}, {mx, fy + 1, fz}, {mx, fy + 1, fz + 1},
                       row[10], row[11], cell);
            }
    return out;
}

// Sizes come first because the loop indexes both lists. A failed ASSERT leaves only this function,
// so the caller goes on to the next list.
void ExpectSameLists(const MeshBuffers& got, const MeshBuffers& want, const char* which) {
    ASSERT_EQ(got.verts.size(), want.verts.size()) << which;
    ASSERT_EQ(got.tris, want.tris) << which;
    for (size_t i = 0; i < want.verts.size(); ++i) {
        ASSERT_EQ(got.verts[i], want.verts[i]) << which << " vertex " << i;
        ASSERT_EQ(got.uvs[i], want.uvs[i]) << which << " uv " << i;
    }
}

TEST_F(MesherTest, TheSweepMatchesThePlainPassesOnRandomChunks) {
    auto box = std::make_shared<Mesh>();
    box->SetVertices({{-0.4f, -0.4f, 0}, {0.4f, -0.4f, 0}, {0, 0.4f, 0}, {0, 0, 0.9f}});
    box->SetUV({{0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.2f}, {0.1f, 0.2f}});
    box->SetTriangles({0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    // All four shapes need a template here, because PlainRebuild reads them unchecked.
    templates = {box, box, box, box};
    // The fixed seed gives the same twelve chunks on every run.
    std::mt19937 rng(99);
    for (int round = 0; round < 12; ++round) {
        // Small boxes of every height, from nearly empty to nearly full, with a few ids that
        // have no UV row and rotations from a damaged save.
        cells = BlockStorage(1 + rng() % 9, 1 + rng() % 70, 1 + rng() % 9);
        // The share of cells that get a block: 0.22, 0.44, 0.66 and 0.88 in turn.
        float fill = (round % 4 + 1) * 0.22f;
        for (int x = 0; x < cells.sizeX(); ++x)
            for (int y = 0; y < cells.sizeY(); ++y)
                for (int z = 0; z < cells.sizeZ(); ++z) {
                    if (std::uniform_real_distribution<float>(0, 1)(rng) > fill) continue;
                    // About one block in forty gets id 200, which has no row; the others are drawn
                    // from the whole catalogue, air included.
                    int id = rng() % 40 == 0 ? 200 : static_cast<int>(rng() % COUNT);
                    cells.SetBlock(x, y, z, id);
                    // Rotations run from 0 to 5, so both meshers must wrap 4 and 5 the same way.
                    cells.SetRot(x, y, z, static_cast<int>(rng() % 6));
                }
        ChunkMeshData d = Build();
        PlainMeshes want = PlainRebuild(cells, classes, rows, templates);
        ExpectSameLists(d.main, want.main, "main");
        ExpectSameLists(d.water, want.water, "water");
        ExpectSameLists(d.plants, want.plants, "plants");
    }
}

TEST_F(MesherTest, QuadsComeInTheOrderXThenZThenY) {
    cells.SetBlock(1, 0, 0, STONE);
    cells.SetBlock(0, 5, 0, STONE);
    cells.SetBlock(0, 0, 3, STONE);
    // Each cube gives 24 vertices, so the cubes start at 0, 24 and 48. The one at height 5 comes
    // first because x and z rank before y.
    ChunkMeshData d = Build();
    ASSERT_EQ(d.main.v_count, 72);
    EXPECT_EQ(d.main.verts[0], Vector3(0, 5, 0));
    EXPECT_EQ(d.main.verts[24], Vector3(0, 0, 3));
    EXPECT_EQ(d.main.verts[48], Vector3(1, 0, 0));
}

// Ground as terrain makes it (a column of cubes from y = 1 up to its height, air at y = 0 and
// above) has no hidden overhangs, so the estimate the lists are reserved by is its exact quad
// count; water and plants on top count exactly too.
TEST_F(MesherTest, TheQuadEstimateIsExactForGroundAndCountsWaterAndPlantsOnTop) {
    struct Case {
        const char* what;
        bool tops;  // water and plants on some columns
    };
    for (Case c : {Case{"bare ground", false}, Case{"with water and plants", true}}) {
        // The same seed for both cases gives them the same ground.
        std::mt19937 rng(7);
        cells = BlockStorage(25, 100, 25);
        for (int x = 0; x < 25; ++x)
            for (int z = 0; z < 25; ++z) {
                const int top = 1 + static_cast<int>(rng() % 60);
                for (int y = 1; y <= top; ++y) cells.SetBlock(x, y, z, STONE);
                // Drawn even when tops is false, so that both cases use up the same random numbers
                // and their columns keep equal heights.
                const unsigned on = rng() % 5;
                if (c.tops && on == 0) cells.SetBlock(x, top + 1, z, WATER);
                if (c.tops && on == 1) cells.SetBlock(x, top + 1, z, PLANT_2);
            }
        ChunkMeshData d = Build();
        const ChunkMesher::QuadEstimate e =
            ChunkMesher(classes, rows, 16, &templates).EstimateQuads(cells);
        EXPECT_EQ(e.water, d.water.verts.size() / 4) << c.what;
        EXPECT_EQ(e.plants, d.plants.verts.size() / 4) << c.what;
        // The estimate for the main list is held to the exact count only on bare ground.
        if (!c.tops) {
            EXPECT_EQ(e.main, d.main.verts.size() / 4) << c.what;
        }
        EXPECT_GT(d.main.verts.size(), 0u);
    }
    cells = BlockStorage(25, 100, 25);
    // The classes are still those of the last Build; an empty grid must estimate no quads at all.
    const ChunkMesher::QuadEstimate none =
        ChunkMesher(classes, rows, 16, &templates).EstimateQuads(cells);
    EXPECT_EQ(none.main + none.water + none.plants, 0u) << "an empty chunk";
}

}  // namespace
}  // namespace by
