#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/OkLab.h"
#include "persistence/VoxelModel.h"
#include "world/BlockCatalogue.h"

namespace by {

class Texture;

// The average colour of every block a voxel model may be built of, read from the atlas
// through the blocks' UV rows, and the nearest of them to any colour.
//
// Left out: air, water and plants (no solid cube), the shaped blocks (chair, table, fence,
// books: a model of chairs is no wall), the see-through cubes (leaves, windows: a model shows
// holes and what lies behind it) and blocks whose faces differ in colour (grass with its green
// top and earthen sides, a trunk with its rings): a model's voxel is one colour from every side,
// and such a block would be right from one side only.
class BlockColours {
  public:
    struct Entry {
        uint8_t block = 0;
        OkLab colour;
        VoxelColour rgb;  // the average, for logs and tests
    };

    // Faces whose averages differ by more than this make a block two-coloured.
    static constexpr float kMaxFaceSpread = 0.06f;

    // usable[id] says whether the block's kind suits a model at all (see above); uvsize is the
    // number of atlas cells along each side.
    static BlockColours Measure(const Texture& atlas, int uvsize, const std::vector<UVRow>& rows,
                                const std::vector<bool>& usable);

    // The world's catalogue and atlas, measured once and kept until they change.
    static const BlockColours& ForWorld();

    // The block nearest in colour; 0 when there is no block to use.
    uint8_t Nearest(VoxelColour c) const;
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace by
