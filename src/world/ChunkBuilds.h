#pragma once
#include <cstddef>

#include "platform/app/RunState.h"

namespace by {

class Chunk;

// Chunks streaming in whose meshes are built a few columns at a time, so that no frame of a
// filling patch carries a whole chunk's build: at the start of each frame, before its physics,
// the waiting chunk nearest the player is built on, a part after another, until the frame's
// share of time is spent (at least one part a frame). A waiting chunk already holds its cells,
// so every look-up of cells sees it; it is drawn and collided with once its last part is
// done. The streamer makes the chunks around the player whole, so the ground the player
// stands on never waits here.
class ChunkBuilds {
  public:
    // Time a frame spends on the waiting chunks, when the world core gives none.
    static constexpr double kDefaultFrameShare = 0.15e-3;
    // Columns swept in one part: about 10 us of meshing.
    static constexpr int kColumnsPerPart = 48;

    static void Add(Chunk& chunk);
    static void Remove(Chunk& chunk);
    static size_t waiting();
    // Runs one frame's share now (tests step frames instead).
    static void RunFrameShare();
    // Builds everything that waits, at once.
    static void Finish();

  private:
    static void Reset();

  public:
    static inline const RunStateReset runStateReset{"ChunkBuilds", [] { Reset(); }};
};

}  // namespace by
