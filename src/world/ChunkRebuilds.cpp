#include "world/ChunkRebuilds.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/physics/Physics.h"
#include "world/ChangeLog.h"
#include "world/Chunk.h"
#include "world/GameCore.h"
#include "world/WorldChanges.h"

namespace by {

namespace {

using Clock = std::chrono::steady_clock;

struct Queue {
    std::vector<Chunk*> chunks;
    bool posted = false;
    // What a part and a batch of settled records took lately, so that a frame starts no more
    // than fits in its share.
    double partCost = 0.0, settleCost = 0.0;
};

void Learn(double& cost, double took) {
    cost = cost == 0.0 ? took : 0.75 * cost + 0.25 * took;
}

Queue& TheQueue() {
    static Queue q;
    return q;
}

double FrameShare() {
    GameCore* core = GameCore::instance;
    return core && core->rebuild_share_ms > 0.0f ? core->rebuild_share_ms * 1e-3
                                                 : ChunkRebuilds::kDefaultFrameShare;
}

bool PlayerAt(Vector3& at) {
    GameCore* core = GameCore::instance;
    if (!core || !core->player) return false;
    at = core->player->transform().position();
    return true;
}

bool LogWaits() {
    return WorldChanges::log && !WorldChanges::log->settled();
}

void PostFrame();
void Dequeue(Chunk& chunk) {
    auto& v = TheQueue().chunks;
    v.erase(std::remove(v.begin(), v.end(), &chunk), v.end());
}

void RunShare(double share) {
    Queue& q = TheQueue();
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    Vector3 player;
    const bool known = PlayerAt(player);
    // One part of a chunk a frame: its collider follows each change of its mesh by a patch
    // when the physics has seen the change before, and is cooked whole when not.
    std::vector<Chunk*> left = q.chunks;
    bool first = true;
    while (!left.empty() && (first || spent() + q.partCost <= share)) {
        first = false;
        const double began = spent();
        // The chunk whose waiting columns come nearest the player.
        auto nearest = left.begin();
        if (known) {
            float best = 0.0f;
            for (auto it = left.begin(); it != left.end(); ++it) {
                const float d = (*it)->WaitingDistance(player);
                if (it == left.begin() || d < best) best = d, nearest = it;
            }
        }
        Chunk* chunk = *nearest;
        left.erase(nearest);
        const bool done =
            chunk->RebuildPart(ChunkRebuilds::kColumnsPerPart, known ? player : Vector3());
        // The collider follows now, within the share, not in the frame's next cast or step.
        Physics::SyncTransforms();
        Learn(q.partCost, spent() - began);
        if (done) Dequeue(*chunk);
    }
    // What the log keeps for later, in the rest of the share (a little each frame anyway).
    if (ChangeLog* log = WorldChanges::log) {
        constexpr size_t kRecordsAtOnce = 256;
        bool some = true;
        while (!log->settled() && (some || spent() + q.settleCost <= share)) {
            some = false;
            const double began = spent();
            log->Settle(kRecordsAtOnce);
            Learn(q.settleCost, spent() - began);
        }
    }
}

void PostFrame() {
    Queue& q = TheQueue();
    if (q.posted) return;
    q.posted = true;
    MainThread::Post([] {
        Queue& queue = TheQueue();
        queue.posted = false;
        RunShare(FrameShare());
        if (!queue.chunks.empty() || LogWaits()) PostFrame();
    });
}

}  // namespace

void ChunkRebuilds::Add(Chunk& chunk) {
    Queue& q = TheQueue();
    if (std::find(q.chunks.begin(), q.chunks.end(), &chunk) == q.chunks.end())
        q.chunks.push_back(&chunk);
    PostFrame();
}

void ChunkRebuilds::Remove(Chunk& chunk) {
    Dequeue(chunk);
}

size_t ChunkRebuilds::waiting() {
    return TheQueue().chunks.size();
}

void ChunkRebuilds::RunFrameShare() {
    RunShare(FrameShare());
}

void ChunkRebuilds::Finish() {
    while (!TheQueue().chunks.empty() || LogWaits()) RunShare(1e9);
}

void ChunkRebuilds::Reset() {
    Queue& q = TheQueue();
    q.chunks.clear();
    q.partCost = q.settleCost = 0.0;
    // A call still posted finds nothing to do; the posting state follows the dispatcher's,
    // which its own reset empties.
    q.posted = false;
}

}  // namespace by
