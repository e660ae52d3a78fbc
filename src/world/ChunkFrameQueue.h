#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace by {

class Chunk;

// Chunks waiting for work that the start of each frame does, before its physics: each chunk
// listed once, and one call of `run` posted a frame while `more` says work remains.
class ChunkFrameQueue {
  public:
    ChunkFrameQueue(std::function<void()> run, std::function<bool()> more)
        : run_(std::move(run)), more_(std::move(more)) {}

    std::vector<Chunk*> chunks;

    // Lists the chunk (once) and makes sure the next frame runs.
    void Add(Chunk& chunk);
    void Remove(Chunk& chunk);
    void Post();
    // Forgets every chunk. A call still posted finds nothing to do; the posting state follows
    // the dispatcher's, which its own reset empties.
    void Reset();

  private:
    std::function<void()> run_;
    std::function<bool()> more_;
    bool posted_ = false;
};

}  // namespace by
