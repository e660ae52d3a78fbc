#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "world/BlockStorage.h"
#include "world/ChunkMeshes.h"
#include "world/QuadBuilder.h"

namespace by {

class GameObject;

// One square column of the world: owns its cells, names itself after its origin, fills
// itself with terrain and builds the meshes it is drawn and collided with.
class Chunk : public Component {
  public:
    int size_x = 25;
    int size_y = 100;
    int size_z = 25;
    int x_offset = 0;
    int z_offset = 0;
    float height_scale = 0.0f;
    float detail_scale = 0.0f;
    int base_y = 0;
    BlockStorage blocks;
    Vector3 chunk_xyz;
    Vector3 chunk_xyz_norm;
    int seed = 0;
    int BLOCK_OAK_TRUNK = 0;
    int BLOCK_LEAVES = 0;
    int BLOCK_WATER = 0;
    int BLOCK_WINDOW = 0;
    GameObject* water = nullptr;              // draws the water surfaces
    GameObject* other_transparent = nullptr;  // draws the plants
    std::vector<uint8_t> plant_blocks;
    // Set before the chunk starts: its meshes are built a part at a time over the next frames
    // (ChunkBuilds) instead of at once. The streamer asks it of chunks away from the player.
    bool build_in_parts = false;
    // Whether the chunk's meshes keep their lists on the CPU once drawn, for quick splices of
    // edits. Without it they let them go once they are in video memory, and make them again
    // from the cells when they are needed (an edit builds whole; a collider reached cooks from
    // lists made for it). The streamer sets it; KeepMeshLists changes it later.
    bool keep_mesh_lists = true;
    // Above 0, an edit makes the chunk keep its lists, so that the edits after it are spliced,
    // until this many seconds pass without one; then they go again. The streamer sets it for
    // the chunks around the player's: a player edits in bursts, and a chunk at rest would
    // hold its lists for nothing.
    float keep_lists_after_edit_secs = 0.0f;

    Chunk() = default;
    Chunk(const Chunk&) = default;
    ~Chunk() override;

    // Creation: settings, name, cells, terrain and meshes.
    void Start() override;

    uint8_t GetBlocks(int x, int y, int z) const { return blocks.GetBlock(x, y, z); }
    void SetBlocks(int x, int y, int z, int cube) { blocks.SetBlock(x, y, z, cube); }
    uint8_t GetBlocksRot(int x, int y, int z) const { return blocks.GetRot(x, y, z); }
    void SetBlocksRot(int x, int y, int z, int rot) { blocks.SetRot(x, y, z, rot); }
    void BlockRotate(int x, int y, int z) { blocks.Rotate(x, y, z); }
    // Writes a cell's block and rotation and gives back what it held (air outside the chunk,
    // where nothing is written).
    void ExchangeBlocks(int x, int y, int z, uint8_t cube, uint8_t rot, uint8_t& oldCube,
                        uint8_t& oldRot) {
        if (!blocks.Exchange(x, y, z, cube, rot, oldCube, oldRot)) oldCube = oldRot = 0;
    }

    void GenerateChunkData();
    void PlaceTree(int x, int y, int z);
    // Writes the change log's records of this chunk over its cells.
    void ApplyChanges();
    // Rebuilds the main, water and plant meshes from the cells, after replaying the log: the
    // columns written since the last rebuild, or all of them after a change of catalogue,
    // atlas or templates.
    void RebuildMesh();
    // The same a part at a time over the next frames, before their physics, nearest the
    // player first (ChunkRebuilds), unless a whole rebuild comes first: a large edit of several
    // chunks never holds one frame up. The cells hold the edit at once.
    void RebuildSoon();
    // One part of a rebuild that waits: about `columns` of the written columns, those nearest
    // `near` first. True when nothing is left waiting.
    bool RebuildPart(int columns, Vector3 near);
    // One part of a build in parts: the next columns, as many as the budget pays for (at
    // least one while any is left; ChunkMeshes::BuildWithin), and once all are swept, with
    // `finish`, the meshes made and shown. True once they are (or nothing was waiting).
    bool BuildWithin(long& budget, bool finish);
    // The columns a build in parts has yet to sweep (0: all swept, the meshes still to make).
    int ColumnsLeftToBuild() const { return meshes_.columnsLeftToBuild(blocks); }
    // The quads the build in parts has made so far.
    size_t QuadsBuilt() const { return meshes_.quadsBuilt(); }
    // Of those, the quads that making the meshes copies (ChunkMeshes::quadsToCopy).
    size_t QuadsToCopy() const { return meshes_.quadsToCopy(); }
    // Whether the chunk waits in ChunkBuilds for the rest of its build.
    bool buildingInParts() const { return listing_.building; }
    // How far the nearest written column that waits lies from the point (0 when nothing waits).
    float WaitingDistance(Vector3 point) const;

    // The point turned about the pivot by Euler angles in degrees (z, then x, then y).
    static Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles);
    // One quad with the world's atlas (GameCore's uvsize).
    static void AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, int uvx, int uvy,
                        int v_count, std::vector<Vector3>& temp_verts,
                        std::vector<Vector2>& temp_uvs, std::vector<uint32_t>& temp_trangles);

    // Changes keep_mesh_lists. A chunk that keeps them again after they went builds its
    // meshes again soon (RebuildSoon).
    void KeepMeshLists(bool keep);
    // The main mesh as a whole build makes it from the cells now, lists and all.
    MeshPtr MainMeshAgain();

    // The block classes, worked out again only when the catalogue or the chunk's ids change.
    const BlockClasses& Classes();
    // The meshes brought up to date with the cells: all written columns, or a part of them.
    void Refresh(int columns, float nearX);

  private:
    friend class LoadedChunks;

    MeshSources Sources();
    // Tells the world core what could not be drawn.
    static void Report(const ChunkMeshes::Missing& missing);
    // Gives the meshes to the chunk's displays and its collider.
    void Show();
    void StopBuilding();
    // An edit about to be swept: the lists are kept for the edits to come (and the routine
    // that lets them go when the edits stop is started).
    void KeepListsForEdits();
    Routine LetListsGoWhenIdle();

    ChunkMeshes meshes_;
    // Until when an edit keeps the lists (unscaled seconds), and whether the routine that lets
    // them go then runs; a copy has neither.
    struct EditKeep {
        double until = 0.0;
        bool waiting = false;
        EditKeep() = default;
        EditKeep(const EditKeep&) {}
        EditKeep& operator=(const EditKeep&) { return *this; }
    } edit_keep_;
    // The chunk while it lives, for its collider's remade lists, which may be asked for a
    // moment after the chunk is gone.
    std::shared_ptr<Chunk*> self_;
    // Where the chunk is listed among the loaded ones, and whether a rebuild waits for the
    // next frame; a copy has neither.
    struct Listing {
        bool listed = false;
        int x = 0, z = 0;
        bool rebuildSoon = false;  // waits in ChunkRebuilds
        bool building = false;     // waits in ChunkBuilds
        Listing() = default;
        Listing(const Listing&) {}
        Listing& operator=(const Listing&) { return *this; }
    } listing_;
    struct {
        bool made = false;
        int water = 0, leaves = 0, window = 0;
        std::vector<std::string> names;
        BlockClasses classes;
    } classes_;
};

}  // namespace by
