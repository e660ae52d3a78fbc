#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "world/BlockCatalogue.h"
#include "world/BlockClasses.h"
#include "world/BlockStorage.h"
#include "world/ChunkMesher.h"

namespace by {

// What a chunk's meshes are made of besides its cells.
struct MeshSources {
    BlockClasses classes;
    const std::vector<UVRow>* uvtables = nullptr;
    int uvsize = 1;
    const std::vector<MeshPtr>* templates = nullptr;  // the shaped blocks' meshes, if any
};

// One chunk's three meshes (main, water, plants) kept up to date with its cells. The first
// update, and any after a change of what else they are made of, sweeps every column; the
// others sweep only the columns written since and their neighbours, and splice the new quads
// in place of the old ones. Either way the meshes come out exactly as a whole sweep makes
// them. Every update gives new mesh objects and empties the old ones, whose lists move into
// the new: nothing but the chunk may hold its meshes.
class ChunkMeshes {
  public:
    enum Which { kMain, kWater, kPlants };

    // What could not be drawn in the columns swept.
    struct Missing {
        std::bitset<256> idsWithoutRow;
        std::bitset<4> shapesWithoutTemplate;
    };

    ChunkMeshes() = default;
    // A copy has nothing built: meshes are never shared between chunks.
    ChunkMeshes(const ChunkMeshes&) {}
    ChunkMeshes& operator=(const ChunkMeshes&) {
        Forget();
        part_ = {};
        return *this;
    }

    // Brings the meshes up to date with the cells, taking their record of written columns.
    // `shown` says the meshes last made are still the ones shown and collided with; when not,
    // or when they let their lists go, everything is swept again.
    Missing Update(BlockStorage& cells, const MeshSources& sources, const std::string& name,
                   bool shown);
    // The same for a part of the written columns: at most about `columns` of them (at least a
    // row along z), from the side of the written box nearer to local x `nearX`. The rest stay
    // in the cells' record for the next update. A whole sweep, when one is needed, does all.
    Missing UpdatePart(BlockStorage& cells, const MeshSources& sources, const std::string& name,
                       bool shown, int columns, float nearX);
    // A whole build in parts, for a chunk that streams in over several frames: each call
    // sweeps the next `columns` columns (at least one) of the build, and the call that sweeps
    // the last makes the meshes exactly as a whole Update makes them and sets done; until then
    // the meshes stay as they were. The first part takes the cells' record of written columns:
    // cells written while the parts go on stay recorded for the next Update, which splices
    // them in. A change of what the meshes are made of between parts starts the sweep again.
    // What could not be drawn is told by the last part, for the whole build.
    Missing BuildPart(BlockStorage& cells, const MeshSources& sources, const std::string& name,
                      int columns, bool& done);
    // The same by work instead of columns: sweeps columns until their work (ChunkMesher's
    // ColumnWork) spends the budget, at least one while any is left. Once all are swept, the
    // meshes are made only by a call with `finish`, which sweeps nothing; until then the build
    // waits with all its columns swept.
    Missing BuildWithin(BlockStorage& cells, const MeshSources& sources, const std::string& name,
                        long& budget, bool finish, bool& done);
    // Of a build in parts under way (or not begun: the whole chunk's columns).
    int columnsLeftToBuild(const BlockStorage& cells) const {
        return part_.next > 0 ? part_.all - part_.next : cells.sizeX() * cells.sizeZ();
    }
    // The quads a build in parts has made so far, over all three meshes.
    size_t quadsBuilt() const {
        return (part_.data.main.verts.size() + part_.data.water.verts.size() +
                part_.data.plants.verts.size()) /
               4;
    }
    // Of those, the quads whose lists making the meshes will copy into lists of their size.
    size_t quadsToCopy() const;
    // Whether a build in parts has begun and not yet made its meshes.
    bool buildingInParts() const { return part_.next > 0; }
    // The main mesh always exists after an update; the water and plant meshes are null when
    // empty.
    const MeshPtr& mesh(Which which) const { return meshes_[which]; }
    // The next update sweeps everything.
    void Forget();
    // Whether a mesh let its lists go once drawn (Mesh::keepOnCpu): the next update then
    // sweeps everything, as there is nothing to splice into.
    bool listsReleased() const;
    // Whether meshes were made from the cells (a copy or a chunk still streaming in has none).
    bool built() const { return built_; }
    // Sets Mesh::keepOnCpu on the meshes there are; meshes that let their lists go let the
    // columns' shares go too.
    void KeepOnCpu(bool keep);
    // Whether the next update must sweep everything: built, and with no lists or no shares
    // left to splice into.
    bool needsWholeSweep() const;
    // The main mesh as a whole build makes it from these cells, on its own (what the meshes
    // are is unchanged): the lists of a main mesh that let them go, made again.
    MeshPtr MainMeshAgain(const BlockStorage& cells, const MeshSources& sources,
                          const std::string& name) const;

  private:
    struct Snapshot {
        BlockClasses classes;
        std::vector<UVRow> uvtables;
        int uvsize = 0;
        bool templates = false;
        std::vector<std::pair<const Mesh*, uint64_t>> templateVersions;
        int sizeX = 0, sizeY = 0, sizeZ = 0;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot SnapshotOf(const MeshSources& sources, const BlockStorage& cells);
    // Whether the meshes were made of these, without copying them to compare.
    bool MadeOf(const MeshSources& sources, const BlockStorage& cells) const;
    // A build in parts: up to `columns` columns, or as many as the budget pays for when one
    // is given, and the meshes made when all are swept and `finish` says so.
    Missing BuildSome(BlockStorage& cells, const MeshSources& sources, const std::string& name,
                      int columns, long* budget, bool finish, bool& done);
    Missing BuildAll(const BlockStorage& cells, const MeshSources& sources,
                     const std::string& name);
    // The start of a whole build: the shares sized, the lists reserved, each column's highest
    // block found (into tops).
    void BeginWhole(const BlockStorage& cells, const ChunkMesher& mesher, ChunkMeshData& data,
                    ChunkMeshLayout& layout, std::vector<int>& tops);
    // The meshes made of a whole build's lists and shares.
    Missing FinishWhole(const std::string& name, ChunkMeshData& data, ChunkMeshLayout& layout);
    // Sweeps the written columns and the columns beside them, and splices those that came out
    // different. False when a mesh could not be spliced: then only a whole sweep sets things
    // right.
    bool SweepWritten(const BlockStorage& cells, const MeshSources& sources,
                      const WrittenColumns& written, const std::string& name, Missing& missing);
    // Puts the swept columns' new quads in place of their old ones in one mesh.
    bool Splice(int which, const std::string& name);

    // A whole build under way in parts: its lists and shares so far, the next column to sweep
    // (0: none under way), and what it is made of.
    struct Part {
        ChunkMeshData data;
        ChunkMeshLayout layout;
        int next = 0;
        int all = 0;  // the chunk's columns
        Snapshot made;
    } part_;

    bool built_ = false;
    Snapshot made_;
    ChunkMeshLayout layout_;
    std::array<MeshPtr, 3> meshes_;
    std::array<Vector3, 3> lo_, hi_;  // each mesh's box: all its columns' boxes together
    // Kept between updates for their capacity: the swept columns in order, their quads and
    // shares (counted from the start of swept_), where each column is among them (-1: not),
    // and one mesh's run of new quads.
    std::vector<int> sweptColumns_;
    std::vector<int> sweptIndex_;
    ChunkMeshData swept_;
    ChunkMeshLayout sweptShares_;
    MeshBuffers run_;
};

}  // namespace by
