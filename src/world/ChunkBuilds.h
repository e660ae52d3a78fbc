#pragma once
#include <cstddef>

#include "platform/app/RunState.h"

namespace by {

class Chunk;

// Chunks streaming in whose meshes are built a few columns at a time, so that no frame of a
// filling patch carries more than its share: at the start of each frame, before its physics,
// the waiting chunks nearest the player are built on, a run of columns after another, until
// the frame's count of columns is swept. The count is work, not time, so the builds keep the
// same pace on every machine: one chunk's columns a frame keeps up with a chunk made a frame,
// and each frame sweeps about as much as the next whatever chunk boundaries it spans. A
// waiting chunk already holds its cells, so every look-up of cells sees it; it is drawn and
// collided with once its last columns are done. The streamer makes the player's own chunk
// whole, so the ground the player stands on never waits here.
class ChunkBuilds {
  public:
    // Columns a frame builds when the world core gives none: one shipped chunk's.
    static constexpr int kDefaultColumnsPerFrame = 25 * 25;

    static void Add(Chunk& chunk);
    static void Remove(Chunk& chunk);
    static size_t waiting();
    // Runs one frame's share of columns now (tests step frames instead).
    static void RunFrameShare();
    // Builds everything that waits, at once.
    static void Finish();

  private:
    static void Reset();

  public:
    static inline const RunStateReset runStateReset{"ChunkBuilds", [] { Reset(); }};
};

}  // namespace by
