#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "editing/AddDelCubes.h"
#include "persistence/VoxelModel.h"

namespace by {

class BlockColours;

// Puts voxel models into the running world: each colour becomes the block nearest to it, and
// the model stands on the ground ahead of the player, its front toward them, as one edit that
// one undo takes back.
class ModelImport {
  public:
    struct Result {
        bool ok = false;
        std::string message;  // what the player is shown
        long placed = 0;      // cells written
        long skipped = 0;     // cells outside the world's height or the loaded chunks
    };

    // Where and which way a model goes: its corner cell (model cell 0, 0, 0) and the world
    // direction its z runs (away from the player, along x or z); its x runs to the right of it.
    struct Placement {
        int x = 0, y = 0, z = 0;
        int dir_x = 0, dir_z = 1;
        int height = 1 << 30;  // cells from here up are left out, as are cells below 0
    };

    // Cells between the player and the model's front: at least kGap, more for a larger model
    // so that the player sees it whole, at most kMaxGap so that it stays among loaded chunks.
    static constexpr int kGap = 3;
    static constexpr int kMaxGap = 32;
    static int GapFor(const VoxelModel& model);

    // The block of every palette entry; entries no voxel uses are matched too (the palette is
    // at most a few thousand colours).
    static std::vector<uint8_t> MatchPalette(const VoxelModel& model, const BlockColours& colours);
    // The world cells of the model's voxels within the height, in the model's order.
    static std::vector<AddDelCubes::BlockAt> Cells(const VoxelModel& model,
                                                   const std::vector<uint8_t>& blocks,
                                                   const Placement& at);
    // In front of the player of the running world, on the ground there.
    static Placement InFrontOfPlayer(const VoxelModel& model);

    // The whole import into the world: match, place, record, and show the message.
    static Result Place(const VoxelModel& model);
    // Reads the file first; its error is the message when it cannot be read.
    static Result ImportFile(const std::string& path);
};

}  // namespace by
