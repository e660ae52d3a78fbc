#pragma once
#include <array>
#include <bitset>
#include <optional>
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

// Turns a chunk's cells into its meshes. One sweep over the cells in the order x, z, y fills
// all three meshes; each gets its quads in that same order.
class ChunkMesher {
  public:
    ChunkMesher(const BlockClasses& classes, const std::vector<UVRow>& uvtables, int uvsize,
                const std::vector<MeshPtr>* shapeTemplates)
        : classes_(classes), uvtables_(uvtables), uvsize_(uvsize), templates_(shapeTemplates) {}

    void Build(const BlockStorage& cells, ChunkMeshData& out) const;

    // The corners v0 ... v3 of each face of the unit cell at the origin, in face order
    // (-Z, +Z, top, bottom, +X, -X).
    static const std::array<std::array<Vector3, 4>, 6> kFaceCorners;
    // Per rotation, the UV-row entries each face takes its cell from.
    static const std::array<std::array<int, 12>, 4> kFaceSwap;

  private:
    void AddShaped(int x, int y, int z, int shape, int rot, ChunkMeshData& out) const;
    const std::vector<Vector3>& TemplateNormals(int shape) const;

    const BlockClasses& classes_;
    const std::vector<UVRow>& uvtables_;
    int uvsize_;
    const std::vector<MeshPtr>* templates_;
    mutable std::array<std::optional<std::vector<Vector3>>, 4> templateNormals_;
};

}  // namespace by
