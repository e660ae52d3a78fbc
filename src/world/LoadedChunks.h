#pragma once
#include <vector>

namespace by {

class Chunk;

// The chunks that have started, by the origin they are named after, so the chunk of a cell is
// found without searching the scene by name (a box fill needs one for every row of cells). A
// chunk is listed from its start until it is destroyed; the list follows the chunks' own
// lifetimes and has no run state to reset.
class LoadedChunks {
  public:
    // The active chunk with this origin (the first started, if there are several), or null.
    static Chunk* At(int originX, int originZ);
    // Every chunk At can give, in no particular order.
    static std::vector<Chunk*> All();

  private:
    friend class Chunk;
    static void Add(Chunk& chunk, int originX, int originZ);
    static void Remove(Chunk& chunk);
};

}  // namespace by
