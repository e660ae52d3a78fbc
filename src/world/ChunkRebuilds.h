#pragma once
#include <cstddef>

#include "platform/app/RunState.h"

namespace by {

class Chunk;

// Chunks whose written cells wait to be brought into their meshes and colliders, a part at a
// time, so that an edit of thousands of cells never holds one frame up. At the start of each
// frame, before its physics, the chunks nearest the player go first, a part of one chunk
// after another, until the frame's share of time is spent (at least one part a frame). A chunk
// waiting here already holds its new cells, so every look-up of cells sees the edit at once;
// its meshes and collider show the old cells of the parts not yet done. The change log's
// records made for later are settled in what time is left.
class ChunkRebuilds {
  public:
    // Time a frame spends on the waiting parts, when the world core gives none.
    static constexpr double kDefaultFrameShare = 0.15e-3;
    // Columns swept in one part, in rows along x. A part costs some 40 us for splicing the
    // meshes and patching the collider, and about 2 us for each column from its first to its
    // last (a chunk's columns lie in x rows): four rows of a box then take about 0.15 ms.
    static constexpr int kColumnsPerPart = 64;

    static void Add(Chunk& chunk);
    static void Remove(Chunk& chunk);
    // Chunks waiting (or a part of them).
    static size_t waiting();
    // Runs one frame's share now (tests step frames instead).
    static void RunFrameShare();
    // Does everything that waits, at once.
    static void Finish();

  private:
    static void Reset();

  public:
    static inline const RunStateReset runStateReset{"ChunkRebuilds", [] { Reset(); }};
};

}  // namespace by
