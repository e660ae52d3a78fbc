#include "world/ChunkFrameQueue.h"

#include <algorithm>

#include "platform/app/FramePhases.h"
#include "platform/core/MainThread.h"

namespace by {

void ChunkFrameQueue::Add(Chunk& chunk) {
    if (std::find(chunks.begin(), chunks.end(), &chunk) == chunks.end()) chunks.push_back(&chunk);
    Post();
}

void ChunkFrameQueue::Remove(Chunk& chunk) {
    chunks.erase(std::remove(chunks.begin(), chunks.end(), &chunk), chunks.end());
}

void ChunkFrameQueue::Post() {
    if (posted_) return;
    posted_ = true;
    // The queues live for the run: the call may keep a pointer to this one.
    MainThread::Post([this] {
        posted_ = false;
        PhaseTimer timer(FramePhase::Chunks);
        run_();
        if (more_()) Post();
    });
}

void ChunkFrameQueue::Reset() {
    chunks.clear();
    posted_ = false;
}

}  // namespace by
