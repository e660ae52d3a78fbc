#pragma once
#include <array>
#include <bitset>
#include <vector>

#include "platform/render/Mesh.h"
#include "world/BlockCatalogue.h"
#include "world/BlockClasses.h"
#include "world/BlockStorage.h"
#include "world/QuadBuilder.h"

namespace by {

// The three meshes of a chunk as lists, and what could not be drawn.
struct ChunkMeshData {
    MeshBuffers main;                // cubes, clear cubes, shaped blocks: drawn and collided with
    MeshBuffers water;               // water surfaces, seen from above and below
    MeshBuffers plants;              // crossed plant quads
    std::bitset<256> idsWithoutRow;  // drawn ids the catalogue has no UV row for
    std::bitset<4> shapesWithoutTemplate;  // shaped blocks whose template mesh is missing
};

// One column's share of a mesh: where its vertices and triangle indices start (the next
// column's share starts where it ends) and the box around its vertices (empty when lo > hi).
struct ColumnShare {
    uint32_t vert = 0, index = 0;
    Vector3 lo, hi;
};

// Each column's share of the three meshes (main, water, plants), column c = x * sizeZ + z.
struct ChunkMeshLayout {
    std::array<std::vector<ColumnShare>, 3> shares;
};

// Turns a chunk's cells into its meshes. One sweep over the cells in the order x, z, y fills
// all three meshes; each gets its quads in that same order, column after column, so the quads
// of a run of columns can be built again on their own and put in place of the old ones.
class ChunkMesher {
  public:
    ChunkMesher(const BlockClasses& classes, const std::vector<UVRow>& uvtables, int uvsize,
                const std::vector<MeshPtr>* shapeTemplates)
        : classes_(classes), uvtables_(uvtables), uvsize_(uvsize), templates_(shapeTemplates) {}

    void Build(const BlockStorage& cells, ChunkMeshData& out) const;

    // About the quads a whole sweep gives each mesh, from each column's highest block and how
    // far it stands above its neighbours (a ground column's top, bottom and uncovered sides):
    // enough to reserve lists once instead of growing and trimming them. Terrain comes within
    // about 15 % below and 30 % above; trees and overhangs are not counted.
    struct QuadEstimate {
        size_t main = 0, water = 0, plants = 0;
    };
    QuadEstimate EstimateQuads(const BlockStorage& cells) const;
    // The same from the columns' highest blocks, as ColumnTops gives them.
    QuadEstimate EstimateQuads(const BlockStorage& cells, const std::vector<int>& tops) const;
    // Each column's highest cell that holds a block (-1: none), column c = x * sizeZ + z.
    static void ColumnTops(const BlockStorage& cells, std::vector<int>& tops);
    // The quads of the columns first ... last (column c = x * sizeZ + z) appended to out, whose
    // vertex counts are where the run's vertices will start. Each column's share is written
    // to layout's entries first ... last when a layout is given (its lists as long as the
    // column count), with positions counted from the start of out's lists.
    // With a budget, the sweep takes each column's work from it and stops after the column
    // that spends it (so at least one column is swept). Gives the last column swept.
    // `tops`, when given, are ColumnTops of these same cells, worked out already.
    int BuildColumns(const BlockStorage& cells, int first, int last, ChunkMeshData& out,
                     ChunkMeshLayout* layout, long* budget = nullptr,
                     const std::vector<int>* tops = nullptr) const;

    // A column's work, in cells swept: each of its cells up to its highest block, and each
    // quad it gives, which costs about as much as this many cells.
    static constexpr long kQuadWork = 6;
    static long ColumnWork(int cellsSwept, size_t quads) {
        return cellsSwept + kQuadWork * static_cast<long>(quads);
    }

    // The corners v0 ... v3 of each face of the unit cell at the origin, in face order
    // (-Z, +Z, top, bottom, +X, -X).
    static const std::array<std::array<Vector3, 4>, 6> kFaceCorners;
    // Per rotation, the UV-row entries each face takes its cell from.
    static const std::array<std::array<int, 12>, 4> kFaceSwap;

  private:
    void AddShaped(int x, int y, int z, int shape, int rot, ChunkMeshData& out) const;

    const BlockClasses& classes_;
    const std::vector<UVRow>& uvtables_;
    int uvsize_;
    const std::vector<MeshPtr>* templates_;
};

}  // namespace by
