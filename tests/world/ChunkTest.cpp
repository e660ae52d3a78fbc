/*
 * Checks how a chunk of the block world stores its cells, works out its place in the world, builds
 * its meshes and replays recorded edits. The tests on bare BlockStorage or Chunk objects need no
 * scene and give the chunk its storage by hand. Those on ChunkTest work with the fixture's core,
 * editor and streamer, and usually flatten the world before making a chunk, so that the terrain
 * around the tested cells is known. They then change cells or records and look at the result after
 * RebuildMesh or Step. A rebuild applies the editor's records to the cells again, so a record wins
 * over a cell written directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/PackedVertices.h"
#include "tests/world/WorldFixture.h"
#include "world/ChunkCoordinates.h"
#include "world/LoadedChunks.h"

namespace by {
namespace {

using ChunkTest = test::WorldTest;

// Above the grass level and below the snow level of the shipped scene: a dry, grassy plain.
constexpr int kGround = 14;

TEST_F(ChunkTest, NamesItselfAfterItsOriginAndCopiesTheWorldSettings) {
    // Set before the chunk is made, because the chunk takes its own copy of the settings.
    core->seed = 4321;
    Chunk* chunk = MakeChunk(-25, 50);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->gameObject().name(), "-25 50");
    EXPECT_EQ(GameObject::Find("-25 50"), &chunk->gameObject());
    EXPECT_EQ(chunk->chunk_xyz, Vector3(-25, 0, 50));
    // The origin counted in chunks instead of cells: -25 / 25 = -1 and 50 / 25 = 2.
    EXPECT_EQ(chunk->chunk_xyz_norm, Vector3(-1, 0, 2));
    EXPECT_EQ(chunk->x_offset, -25);
    EXPECT_EQ(chunk->z_offset, 50);
    EXPECT_EQ(chunk->size_x, core->chunk_x_size);
    EXPECT_EQ(chunk->size_z, core->chunk_z_size);
    EXPECT_EQ(chunk->seed, 4321);
    EXPECT_EQ(chunk->base_y, core->base_y);
    EXPECT_EQ(chunk->height_scale, core->height_scale);
    EXPECT_EQ(chunk->BLOCK_WATER, core->GetBlockIndex("water"));
    EXPECT_EQ(chunk->BLOCK_OAK_TRUNK, core->GetBlockIndex("trunk"));
    EXPECT_EQ(chunk->BLOCK_LEAVES, core->GetBlockIndex("leaves"));
    EXPECT_EQ(chunk->BLOCK_WINDOW, core->GetBlockIndex("window"));
}

TEST(ChunkCoordinatesTest, NegativeCellsBelongToTheChunkOnTheirNegativeSide) {
    struct Case {
        float world;
        int origin;
    };
    // The origin is rounded down, not towards zero: -26 / 25 is -1.04, which goes to -2 and gives
    // -50. Rounding towards zero would put -1 and -0.5 into chunk 0 along with the cells from 0 to
    // 24.
    for (Case c : {Case{-1, -25}, Case{-25, -25}, Case{-26, -50}, Case{-0.5f, -25}, Case{0, 0},
                   Case{24.9f, 0}, Case{25, 25}}) {
        EXPECT_EQ(ChunkOriginOf(c.world, 25), c.origin) << c.world;
    }
    // The local cell is the distance from the rounded-down origin, so it stays within 0 to 24 for
    // negative cells too: -1 - (-25) = 24. A plain % would give -1 here.
    EXPECT_EQ(LocalCellOf(-1, 25), 24);
    EXPECT_EQ(LocalCellOf(-25, 25), 0);
    EXPECT_EQ(LocalCellOf(26, 25), 1);
    EXPECT_EQ(ChunkName(-25, 50), "-25 50");
}

TEST(ChunkCellsTest, ReadsOutsideGiveAirAndWritesOutsideAreDropped) {
    Chunk chunk;
    // No scene starts this chunk, so the test has to give it storage before any cell can be
    // written.
    chunk.blocks = BlockStorage(chunk.size_x, chunk.size_y, chunk.size_z);
    chunk.SetBlocks(0, 0, 0, 9);
    chunk.SetBlocks(chunk.size_x - 1, chunk.size_y - 1, chunk.size_z - 1, 8);
    EXPECT_EQ(chunk.GetBlocks(0, 0, 0), 9);
    EXPECT_EQ(chunk.GetBlocks(chunk.size_x - 1, chunk.size_y - 1, chunk.size_z - 1), 8);
    // One step past each of the six faces. The numbers rely on a default chunk size of 25 x 100 x
    // 25.
    for (Vector3Int out : {Vector3Int{-1, 0, 0}, Vector3Int{25, 0, 0}, Vector3Int{0, -1, 0},
                           Vector3Int{0, 100, 0}, Vector3Int{0, 0, -1}, Vector3Int{0, 0, 25}}) {
        EXPECT_EQ(chunk.GetBlocks(out.x, out.y, out.z), 0);
        chunk.SetBlocks(out.x, out.y, out.z, 5);
        chunk.SetBlocksRot(out.x, out.y, out.z, 2);
        chunk.BlockRotate(out.x, out.y, out.z);
        EXPECT_EQ(chunk.GetBlocks(out.x, out.y, out.z), 0);
        EXPECT_EQ(chunk.GetBlocksRot(out.x, out.y, out.z), 0);
    }
    // One cell above the top. The write must be dropped, not clamped onto the highest cell of the
    // column.
    chunk.SetBlocks(0, chunk.size_y, 0, 5);
    EXPECT_EQ(chunk.GetBlocks(0, chunk.size_y - 1, 0), 0);
}

// Meshes are brought up to date column by column: the storage notes the columns whose cells
// writes changed, as a box of columns, until they are taken.
TEST(ChunkCellsTest, WritesNoteTheColumnsTheyChange) {
    BlockStorage cells(25, 100, 25);
    // Taking the box also empties it, so each call reports just the writes since the call before.
    // The order is x0, z0, x1, z1, and both ends are inclusive.
    auto box = [&] {
        WrittenColumns w = cells.TakeWritten();
        return w.empty() ? std::vector<int>{} : std::vector<int>{w.x0, w.z0, w.x1, w.z1};
    };
    EXPECT_EQ(box(), (std::vector<int>{0, 0, 24, 24})) << "a new storage is all new";
    EXPECT_EQ(box(), std::vector<int>{});
    cells.SetBlock(3, 5, 7, 0);  // air already
    cells.SetRot(3, 5, 7, 0);
    cells.SetBlock(-1, 5, 7, 9);  // outside
    cells.SetBlock(3, 100, 7, 9);
    uint8_t oldId = 0, oldRot = 0;
    // Exchanging air for the same air with the same rotation is no change either, so the column
    // need not be meshed again.
    cells.Exchange(3, 5, 7, 0, 0, oldId, oldRot);
    EXPECT_EQ(box(), std::vector<int>{}) << "nothing changed";
    cells.SetBlock(3, 5, 7, 9);
    cells.SetRot(10, 60, 2, 3);
    // The written columns are (3, 7) and (10, 2). The box runs from the smallest x and z to the
    // largest, so it also covers columns between them that nobody wrote.
    EXPECT_EQ(box(), (std::vector<int>{3, 2, 10, 7}));
    cells.Rotate(20, 1, 20);
    EXPECT_EQ(box(), (std::vector<int>{20, 20, 20, 20}));
    EXPECT_TRUE(cells.Exchange(4, 4, 4, 8, 2, oldId, oldRot));
    EXPECT_EQ(oldId, 0);
    // Exchange reports failure for a cell outside, here y = -1, and the box below shows that only
    // the successful call was noted.
    EXPECT_FALSE(cells.Exchange(4, -1, 4, 8, 2, oldId, oldRot));
    EXPECT_EQ(box(), (std::vector<int>{4, 4, 4, 4}));
    cells.Column(11, 12)[30] = 5;  // writing through the column counts
    EXPECT_EQ(box(), (std::vector<int>{11, 12, 11, 12}));
    EXPECT_EQ(cells.GetBlock(11, 30, 12), 5);
}

TEST(ChunkCellsTest, IdsKeepTheirLowEightBitsAndCellsKeepTheirRotation) {
    Chunk chunk;
    chunk.blocks = BlockStorage(25, 100, 25);
    chunk.SetBlocks(3, 4, 5, 300);
    // 300 = 256 + 44, and a cell keeps one byte for its id.
    EXPECT_EQ(chunk.GetBlocks(3, 4, 5), 44);
    chunk.SetBlocksRot(3, 4, 5, 2);
    // Writing an id leaves the rotation alone, even when the id is air. Code that places a new
    // block in a cell turned earlier has to set the rotation as well if it wants another one.
    chunk.SetBlocks(3, 4, 5, 7);
    EXPECT_EQ(chunk.GetBlocksRot(3, 4, 5), 2);
    chunk.SetBlocks(3, 4, 5, 0);
    EXPECT_EQ(chunk.GetBlocksRot(3, 4, 5), 2);
    EXPECT_EQ(chunk.GetBlocks(3, 4, 6), 0);  // neighbours untouched
    EXPECT_EQ(chunk.GetBlocksRot(3, 5, 5), 0);
    // At most one byte for the id and one for the rotation of each cell: 125000 bytes for 62500
    // cells.
    EXPECT_LE(chunk.blocks.bytes(), 2u * 25 * 100 * 25);
}

// Terrain turns no cell: its rotations take no memory until a turned block is written, and
// read as unturned everywhere, column reads included.
TEST(ChunkCellsTest, RotationsTakeNoRoomUntilACellIsTurned) {
    BlockStorage cells(25, 100, 25);
    const size_t oneByte = 25u * 100 * 25;
    uint8_t oldId = 0, oldRot = 0;
    cells.SetBlock(3, 4, 5, 7);
    // Writing a zero rotation, here or through Exchange below, must not be what makes the storage
    // set aside room for rotations.
    cells.SetRot(3, 4, 5, 0);
    cells.Exchange(6, 7, 8, 2, 0, oldId, oldRot);
    EXPECT_EQ(oldRot, 0);
    // The ids need 62500 bytes. The margin of a tenth leaves 6250 for bookkeeping, far too little
    // for a second byte per cell.
    EXPECT_LT(cells.bytes(), oneByte + oneByte / 10) << "unturned cells";
    // The column must be readable over its full height even though no rotations are stored yet, so
    // callers need no special case.
    for (int y = 0; y < 100; ++y) ASSERT_EQ(cells.RotColumn(3, 5)[y], 0);
    EXPECT_EQ(cells.GetRot(3, 4, 5), 0);

    // One way of turning a cell. The lambdas below capture nothing, which lets them convert to a
    // plain function pointer.
    struct Turn {
        const char* what;
        void (*turn)(BlockStorage&);
    };
    const Turn turns[] = {
        {"set", [](BlockStorage& c) { c.SetRot(3, 4, 5, 2); }},
        {"exchanged",
         [](BlockStorage& c) {
             uint8_t id = 0, rot = 0;
             c.Exchange(3, 4, 5, 7, 2, id, rot);
         }},
        {"rotated twice",
         [](BlockStorage& c) {
             c.Rotate(3, 4, 5);
             c.Rotate(3, 4, 5);
         }},
    };
    for (const Turn& t : turns) {
        // Each way starts from its own copy without stored rotations, so each has to make room for
        // them itself instead of profiting from the case before.
        BlockStorage turned = cells;
        t.turn(turned);
        EXPECT_EQ(turned.GetRot(3, 4, 5), 2) << t.what;
        EXPECT_EQ(turned.RotColumn(3, 5)[4], 2) << t.what;
        EXPECT_EQ(turned.RotColumn(3, 5)[5], 0) << t.what;
        // Making room for rotations must leave the other cells as they were: this one stays
        // unturned and keeps its id 2.
        EXPECT_EQ(turned.GetRot(6, 7, 8), 0) << t.what;
        EXPECT_EQ(turned.GetBlock(6, 7, 8), 2) << t.what;
        // One turned cell is enough for the full second byte per cell: 2 x 62500 = 125000 bytes.
        EXPECT_EQ(turned.bytes(), 2 * oneByte) << t.what;
    }
}

TEST(ChunkCellsTest, RotatingWrapsAfterThreeAndFromAnySavedValue) {
    struct Case {
        int stored, after;
    };
    // Valid rotations are 0 to 3. The values 7 and 255 fit in the byte but lie outside that range,
    // and a single turn brings them back to 0.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{7, 0}, Case{255, 0}}) {
        Chunk chunk;
        chunk.blocks = BlockStorage(25, 100, 25);
        chunk.SetBlocksRot(1, 1, 1, c.stored);
        chunk.BlockRotate(1, 1, 1);
        EXPECT_EQ(chunk.GetBlocksRot(1, 1, 1), c.after) << c.stored;
    }
}

TEST(ChunkRotationTest, PointsTurnAboutTheirPivotWithEulerAnglesZThenXThenY) {
    const Vector3 pivot{1, 2, 3};
    const Vector3 p{1.5f, 2.0f, 3.0f};  // half a unit along +x from the pivot
    struct Case {
        Vector3 angles, expected;
    };
    // The offset from the pivot is (0.5, 0, 0). The third case fixes the order: the turn about x
    // leaves an offset along x alone, then the turn about y takes it to -z, giving z = 2.5. With y
    // before x the point would end up at (1, 1.5, 3).
    for (Case c : {Case{{0, 90, 0}, {1, 2, 2.5f}}, Case{{0, 0, 90}, {1, 2.5f, 3}},
                   Case{{-90, 90, 0}, {1, 2, 2.5f}}, Case{{0, 180, 0}, {0.5f, 2, 3}}}) {
        Vector3 got = Chunk::RotatePointAroundPivot(p, pivot, c.angles);
        // The sines and cosines are rounded, so the points are compared by distance and not for
        // equality.
        EXPECT_LT((got - c.expected).magnitude(), 1e-5f)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
    }
}

TEST_F(ChunkTest, RebuildGivesTheMainMeshToTheRendererAndTheCollider) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    auto* filter = chunk->gameObject().GetComponent<MeshFilter>();
    auto* collider = chunk->gameObject().GetComponent<MeshCollider>();
    ASSERT_TRUE(filter && filter->mesh);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->sharedMesh(), filter->mesh);
    EXPECT_EQ(filter->mesh->name, "0 0");
    EXPECT_GT(filter->mesh->vertexCount(), 0);
    // Flat quads: their normals are worked out from the corners where they are drawn.
    EXPECT_TRUE(filter->mesh->normals().empty());
    // This mesh gets only the vertices and works out its bounds from them, so the bounds the
    // chunk's mesh carries must fit its corners exactly.
    Mesh reference;
    reference.SetVertices(filter->mesh->vertices());
    reference.RecalculateBounds();
    EXPECT_EQ(filter->mesh->bounds().min(), reference.bounds().min());
    EXPECT_EQ(filter->mesh->bounds().max(), reference.bounds().max());
    MeshPtr before = filter->mesh;
    chunk->RebuildMesh();
    EXPECT_NE(filter->mesh, before);  // every rebuild makes a new mesh
    EXPECT_EQ(collider->sharedMesh(), filter->mesh);
}

TEST_F(ChunkTest, WaterAndPlantMeshesGoWhenTheLastWaterAndPlantGo) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    auto* water = chunk->water->GetComponent<MeshFilter>();
    auto* plants = chunk->other_transparent->GetComponent<MeshFilter>();
    for (int x = 0; x < 25; ++x)  // no plants of the terrain's own
        for (int z = 0; z < 25; ++z) chunk->SetBlocks(x, kGround + 1, z, 0);
    // The editor holds no records here, so these direct writes are still in place when the mesh is
    // rebuilt.
    chunk->SetBlocks(4, kGround + 1, 4, chunk->BLOCK_WATER);
    chunk->SetBlocks(6, kGround + 1, 6, core->GetBlockIndex("plant_2"));
    chunk->RebuildMesh();
    ASSERT_TRUE(water->mesh && plants->mesh);
    // A quad has four corners, so the water block makes two quads and the plant below it four.
    EXPECT_EQ(water->mesh->vertexCount(), 8);
    EXPECT_EQ(plants->mesh->vertexCount(), 16);
    EXPECT_EQ(water->mesh->name, "0 0");
    chunk->SetBlocks(4, kGround + 1, 4, 0);
    chunk->SetBlocks(6, kGround + 1, 6, 0);
    chunk->RebuildMesh();
    // Either outcome is accepted, no mesh at all or an empty one, as neither leaves anything to
    // draw.
    EXPECT_FALSE(water->mesh && !water->mesh->empty());
    EXPECT_FALSE(plants->mesh && !plants->mesh->empty());
}

// The ground, water and plant meshes the mesher makes all go to video memory in the 8-byte
// atlas form with the shared quad indices, and exactly so when they leave their normals out.
TEST_F(ChunkTest, ItsMeshesGoInTheSmallestVideoFormWithOrWithoutNormals) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    // One water block and one plant make sure that all three meshes have something to pack.
    chunk->SetBlocks(4, kGround + 1, 4, chunk->BLOCK_WATER);
    chunk->SetBlocks(6, kGround + 1, 6, core->GetBlockIndex("plant_2"));
    chunk->RebuildMesh();
    for (GameObject* go : {&chunk->gameObject(), chunk->water, chunk->other_transparent}) {
        const MeshPtr& mesh = go->GetComponent<MeshFilter>()->mesh;
        ASSERT_TRUE(mesh && !mesh->empty());
        SCOPED_TRACE(go->name());
        gl::PackedMesh given, worked;
        ASSERT_EQ(gl::PackVertices(*mesh, &given), gl::VertexForm::Atlas);
        // Normals are removed from a copy, so the mesh the chunk is using stays as it is.
        Mesh bare = *mesh;
        bare.SetNormals({});
        ASSERT_EQ(gl::PackVertices(bare, &worked), gl::VertexForm::Atlas);
        EXPECT_EQ(worked.cellSize, given.cellSize);
        ASSERT_EQ(worked.atlas.size(), given.atlas.size());
        for (size_t i = 0; i < given.atlas.size(); ++i) {
            const gl::AtlasVertex a = given.atlas[i], b = worked.atlas[i];
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i;
        }
        // The shared indices serve the whole mesh: the quad count must be a quarter of the vertex
        // count, with no corner left over.
        EXPECT_EQ(gl::GpuMeshCache::SharedQuads(bare), mesh->vertexCount() / 4);
    }
}

TEST_F(ChunkTest, ARecordIsAppliedByTheChunkOfItsOriginOnly) {
    FlattenWorld(kGround);
    uint8_t bricks = core->GetBlockIndex("bricks");
    // The second argument is the x and z origin of the chunk the record belongs to, while the
    // position is local to it. The two other chunks each share one coordinate with it, so
    // comparing only x, only z or sizes without signs would put bricks in the wrong chunk.
    editor->DoChange({3, 10, 4}, {25, -50}, bricks, 2);  // under the ground: a buried brick
    Chunk* mine = MakeChunk(25, -50);
    Chunk* mirrored = MakeChunk(25, 50);
    Chunk* beside = MakeChunk(50, -50);
    EXPECT_EQ(mine->GetBlocks(3, 10, 4), bricks);
    EXPECT_EQ(mine->GetBlocksRot(3, 10, 4), 2);
    EXPECT_NE(mirrored->GetBlocks(3, 10, 4), bricks);
    EXPECT_NE(beside->GetBlocks(3, 10, 4), bricks);
}

TEST_F(ChunkTest, ARegeneratedChunkShowsItsEditsAgainIncludingDeletions) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    ASSERT_EQ(chunk->GetBlocks(5, kGround, 5), core->GetBlockIndex("dirt_top"));
    uint8_t stone = core->GetBlockIndex("stone");
    // A deletion is a record with id 0. It has to be kept, or the regenerated terrain would bring
    // the grass block back.
    editor->DoChange({5, kGround, 5}, {0, 0}, 0, 0);
    editor->DoChange({5, kGround + 1, 5}, {0, 0}, stone, 3);
    editor->DoChange({5, kGround + 1, 5}, {0, 0}, stone, 1);  // again: the later one counts
    DestroyImmediate(&chunk->gameObject());
    chunk = MakeChunk(0, 0);
    EXPECT_EQ(chunk->GetBlocks(5, kGround, 5), 0);
    EXPECT_EQ(chunk->GetBlocks(5, kGround + 1, 5), stone);
    EXPECT_EQ(chunk->GetBlocksRot(5, kGround + 1, 5), 1);
    // Three changes leave two records, since the second change to the upper cell takes the place
    // of the first.
    EXPECT_EQ(editor->changes.size(), 2u);
}

TEST_F(ChunkTest, OfTwoImportedRecordsOfACellTheSecondShows) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    uint8_t a = core->GetBlockIndex("planks"), b = core->GetBlockIndex("cobble");
    // Pushed straight into the list, because DoChange would keep only one record for the cell. The
    // list is applied in order, so the last record is the one that remains.
    editor->changes.push_back(Change({7, kGround + 2, 7}, {0, 0}, a, 0));
    editor->changes.push_back(Change({7, kGround + 2, 7}, {0, 0}, b, 0));
    chunk->SetBlocks(7, kGround + 2, 7, 0);  // whatever was written in between
    chunk->RebuildMesh();
    EXPECT_EQ(chunk->GetBlocks(7, kGround + 2, 7), b);
}

TEST_F(ChunkTest, RecordsOutsideTheChunkChangeNothing) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    BlockStorage before = chunk->blocks;
    // Besides positions one step outside, 3e9 lies beyond the largest 32-bit int, 2147483647.
    // Converting such a float to int is undefined in C++, so the range matters before the
    // conversion, not after it.
    for (Vector3 pos : {Vector3(0, -1, 0), Vector3(0, 100, 0), Vector3(25, 5, 0), Vector3(-1, 5, 0),
                        Vector3(3e9f, 5, 0), Vector3(0, -3e9f, 0)})
        editor->changes.push_back(Change(pos, {0, 0}, 7, 1));
    chunk->RebuildMesh();
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 25; ++z)
            for (int y = 0; y < 100; ++y) {
                ASSERT_EQ(chunk->GetBlocks(x, y, z), before.GetBlock(x, y, z));
                ASSERT_EQ(chunk->GetBlocksRot(x, y, z), before.GetRot(x, y, z));
            }
}

TEST_F(ChunkTest, ChunksAreFoundByTheirOriginFromTheirStartUntilTheyGo) {
    FlattenWorld(kGround);
    EXPECT_EQ(LoadedChunks::At(0, 0), nullptr);
    // Instantiated by hand instead of with MakeChunk, to see the time before the first frame
    // starts the chunk.
    GameObject* go = Instantiate(streamer->chunk_template, Vector3::zero(), Quaternion::identity());
    EXPECT_EQ(LoadedChunks::At(0, 0), nullptr) << "not started: not named yet";
    Step();
    Chunk* first = go->GetComponent<Chunk>();
    EXPECT_EQ(LoadedChunks::At(0, 0), first);
    EXPECT_EQ(LoadedChunks::At(25, 0), nullptr);
    Chunk* second = MakeChunk(0, 0);  // a second chunk at the same origin: the first counts
    EXPECT_EQ(LoadedChunks::At(0, 0), first);
    go->SetActive(false);
    EXPECT_EQ(LoadedChunks::At(0, 0), second) << "inactive, as a search by name skips it";
    // Once active again, the first chunk takes precedence over the second as before.
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(LoadedChunks::At(0, 0), first) << "still there until the frame ends";
    Step();
    EXPECT_EQ(LoadedChunks::At(0, 0), second);
    // DestroyImmediate needs no frame to pass, unlike Destroy above, so the origin is free at
    // once.
    DestroyImmediate(&second->gameObject());
    EXPECT_EQ(LoadedChunks::At(0, 0), nullptr);
}

TEST_F(ChunkTest, ARebuildAskedForSoonComesOnceAtTheNextFrameUnlessOneCameFirst) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    auto* filter = chunk->gameObject().GetComponent<MeshFilter>();
    // Taken before the stone is placed, as the number to which the block's extra faces are added.
    const int flat = filter->mesh->vertexCount();
    chunk->SetBlocks(12, kGround + 1, 12, core->GetBlockIndex("stone"));
    chunk->RebuildSoon();
    chunk->RebuildSoon();
    EXPECT_EQ(filter->mesh->vertexCount(), flat) << "not yet";
    Step();
    const MeshPtr rebuilt = filter->mesh;
    EXPECT_EQ(rebuilt->vertexCount(), flat + 16);  // four sides up, the top moved up
    Step();
    // Every rebuild makes a new mesh, so an unchanged pointer proves that none took place. The two
    // requests were used up by one rebuild.
    EXPECT_EQ(filter->mesh, rebuilt) << "once";

    chunk->SetBlocks(12, kGround + 2, 12, core->GetBlockIndex("stone"));
    chunk->RebuildSoon();
    chunk->RebuildMesh();  // an edit's rebuild in between makes it unneeded
    const MeshPtr now = filter->mesh;
    Step();
    EXPECT_EQ(filter->mesh, now);

    // Leaves a request pending when the chunk goes. The next frame must not try to rebuild a
    // destroyed chunk.
    chunk->RebuildSoon();
    DestroyImmediate(&chunk->gameObject());
    Step();  // a chunk gone takes its rebuild with it
}

TEST_F(ChunkTest, BlocksWithoutAUVRowAreLoggedOnceAndNotDrawn) {
    FlattenWorld(kGround);
    Chunk* chunk = MakeChunk(0, 0);
    int before = chunk->gameObject().GetComponent<MeshFilter>()->mesh->vertexCount();
    // At height 34 the block touches no other, so it hides no face of the ground and the vertex
    // count can be compared directly.
    editor->DoChange({12, kGround + 20, 12}, {0, 0}, 250, 0);  // free standing in the air
    chunk->RebuildMesh();
    // The second rebuild meets the same block again but must not add another log line.
    chunk->RebuildMesh();
    EXPECT_EQ(chunk->gameObject().GetComponent<MeshFilter>()->mesh->vertexCount(), before);
    EXPECT_EQ(Debug::Count("no UV row for block 250: not drawn"), 1);
}

TEST_F(ChunkTest, WithoutAWorldCoreAChunkStaysEmptyAndSaysSo) {
    // Fetched while the world is still whole, so that making the chunk below does not go through
    // the streamer after the core is gone.
    Template chunkTemplate = streamer->chunk_template;
    DestroyImmediate(&core->gameObject());
    GameObject* go = Instantiate(chunkTemplate, Vector3::zero(), Quaternion::identity());
    Step();
    Chunk* chunk = go->GetComponent<Chunk>();
    ASSERT_NE(chunk, nullptr);
    // The logged name is still the clone's own: without a core the chunk was not yet named after
    // its origin when it gave up.
    EXPECT_TRUE(Debug::Contains("chunk without a world core: Chunk(Clone)"));
    EXPECT_EQ(chunk->GetBlocks(0, 0, 0), 0);
}

}  // namespace
}  // namespace by
