#include "world/ChunkRebuilds.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "world/ChangeLog.h"
#include "world/Chunk.h"
#include "world/ChunkFrameQueue.h"
#include "world/GameCore.h"
#include "world/WorldChanges.h"

namespace by {

namespace {

using Clock = std::chrono::steady_clock;

// What a part and a batch of settled records took lately, so that a frame starts no more
// than fits in its share.
struct Costs {
    double partCost = 0.0, settleCost = 0.0;
};

Costs& TheCosts() {
    static Costs c;
    return c;
}

void RunShare(double share);
double FrameShare();
bool LogWaits();

void Learn(double& cost, double took) {
    cost = cost == 0.0 ? took : 0.75 * cost + 0.25 * took;
}

ChunkFrameQueue& TheQueue() {
    static ChunkFrameQueue q([] { RunShare(FrameShare()); },
                             [] { return !TheQueue().chunks.empty() || LogWaits(); });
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

void RunShare(double share) {
    ChunkFrameQueue& q = TheQueue();
    Costs& cost = TheCosts();
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    Vector3 player;
    const bool known = PlayerAt(player);
    // One part of a chunk a frame: its collider follows each change of its mesh by a patch
    // when the physics has seen the change before, and is cooked whole when not.
    std::vector<Chunk*> left = q.chunks;
    bool first = true;
    while (!left.empty() && (first || spent() + cost.partCost <= share)) {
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
        Learn(cost.partCost, spent() - began);
        if (done) q.Remove(*chunk);
    }
    // What the log keeps for later, in the rest of the share (a little each frame anyway).
    if (ChangeLog* log = WorldChanges::log) {
        constexpr size_t kRecordsAtOnce = 256;
        bool some = true;
        while (!log->settled() && (some || spent() + cost.settleCost <= share)) {
            some = false;
            const double began = spent();
            log->Settle(kRecordsAtOnce);
            Learn(cost.settleCost, spent() - began);
        }
    }
}

}  // namespace

void ChunkRebuilds::Add(Chunk& chunk) {
    TheQueue().Add(chunk);
}

void ChunkRebuilds::Remove(Chunk& chunk) {
    TheQueue().Remove(chunk);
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
    TheQueue().Reset();
    TheCosts() = Costs{};
}

}  // namespace by
