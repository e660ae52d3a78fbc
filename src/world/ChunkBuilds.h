#pragma once
#include <cstddef>

#include "platform/app/RunState.h"

namespace by {

class Chunk;

// Chunks streaming in whose meshes are built a part at a time, so that no frame of a filling
// patch carries more than its share. At the start of each frame, before its physics, the
// frame's work is spent: first on cooking the colliders of built chunks beside the player's
// (before the player's moves, casts or aim reach into them and cook them in the middle of
// their frame), then on the waiting chunk nearest the player, a column after another. The work
// is counted, not timed, in cells swept (ChunkMesher::ColumnWork: a quad made counts as a few
// cells), so the builds keep the same pace on every machine and in tests, while each frame
// does about as much as the next whatever the columns hold: a hill or a lake, one chunk's end
// and the next one's start. Making a chunk (its terrain and records) is paid from the next
// frame's work, so the frame that makes one and the share after it stay within one frame's.
// Whatever cannot be split (a cook, making a chunk's meshes) starts only when it fits in what
// is left, or as the frame's first work, so every chunk still finishes; only the meshes of the
// chunk the player stands in are made at once whatever is left. A waiting chunk already holds
// its cells, so every look-up of cells sees it; it is drawn and collided with once its meshes
// are made, and one beside the player's is cooked in that same frame.
class ChunkBuilds {
  public:
    // Work a frame does when the world core gives none: about what a chunk of the shipped
    // terrain takes on average, so the builds keep up with a chunk made a frame.
    static constexpr long kDefaultFrameWork = 35000;
    // Making a chunk: its terrain and the replay of its records.
    static constexpr long kCreationWork = 6000;
    // Making the meshes of a build whose columns are all swept: a little, and more for each
    // quad whose lists are copied to fit; cooking a collider, per quad.
    static constexpr long kFinishWork = 400;
    static constexpr long kCopyQuadWork = 2;
    static constexpr long kCookQuadWork = 7;

    // What the last frame's share did.
    struct Share {
        long frame = -1;  // the frame count it ran in
        long budget = 0;
        long creation = 0;       // making the chunks of the frame before
        long spent = 0;          // with the creation
        long beforeLast = 0;     // spent before the last piece of work began
        int pieces = 0;          // pieces of work: runs of columns, makings of meshes, cooks
        bool lastSwept = false;  // the last piece was a run of columns, which may go over
    };

    // The chunk was just made and waits to be built, from the next frame.
    static void Add(Chunk& chunk);
    static void Remove(Chunk& chunk);
    static size_t waiting();
    // The work of a frame: the world core's, or the default.
    static long FrameWork();
    static const Share& lastShare();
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
