#include "world/ChunkBuilds.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/physics/Physics.h"
#include "world/Chunk.h"
#include "world/GameCore.h"

namespace by {

namespace {

using Clock = std::chrono::steady_clock;

struct Queue {
    std::vector<Chunk*> chunks;
    bool posted = false;
    // What a part took lately, so that a frame starts no more than fits in its share.
    double partCost = 0.0;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

double FrameShare() {
    GameCore* core = GameCore::instance;
    return core && core->stream_share_ms > 0.0f ? core->stream_share_ms * 1e-3
                                                : ChunkBuilds::kDefaultFrameShare;
}

void Dequeue(Chunk& chunk) {
    auto& v = TheQueue().chunks;
    v.erase(std::remove(v.begin(), v.end(), &chunk), v.end());
}

// The waiting chunk nearest the player, or the first to wait with no player.
Chunk* Nearest() {
    auto& v = TheQueue().chunks;
    if (v.empty()) return nullptr;
    GameCore* core = GameCore::instance;
    if (!core || !core->player) return v.front();
    const Vector3 at = core->player->transform().position();
    auto centreDistance = [&](const Chunk* c) {
        const float dx = c->chunk_xyz.x + c->size_x * 0.5f - at.x;
        const float dz = c->chunk_xyz.z + c->size_z * 0.5f - at.z;
        return dx * dx + dz * dz;
    };
    return *std::min_element(v.begin(), v.end(), [&](const Chunk* a, const Chunk* b) {
        return centreDistance(a) < centreDistance(b);
    });
}

void RunShare(double share) {
    Queue& q = TheQueue();
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    bool first = true;
    while (!q.chunks.empty() && (first || spent() + q.partCost <= share)) {
        first = false;
        const double began = spent();
        Chunk* chunk = Nearest();
        const bool done = chunk->BuildPart(ChunkBuilds::kColumnsPerPart);
        const double took = spent() - began;
        q.partCost = q.partCost == 0.0 ? took : 0.75 * q.partCost + 0.25 * took;
        if (done) {
            Dequeue(*chunk);
            // Its collider joins the physics now, within the share.
            Physics::SyncTransforms();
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
        if (!queue.chunks.empty()) PostFrame();
    });
}

}  // namespace

void ChunkBuilds::Add(Chunk& chunk) {
    Queue& q = TheQueue();
    if (std::find(q.chunks.begin(), q.chunks.end(), &chunk) == q.chunks.end())
        q.chunks.push_back(&chunk);
    PostFrame();
}

void ChunkBuilds::Remove(Chunk& chunk) {
    Dequeue(chunk);
}

size_t ChunkBuilds::waiting() {
    return TheQueue().chunks.size();
}

void ChunkBuilds::RunFrameShare() {
    RunShare(FrameShare());
}

void ChunkBuilds::Finish() {
    while (!TheQueue().chunks.empty()) RunShare(1e9);
}

void ChunkBuilds::Reset() {
    Queue& q = TheQueue();
    q.chunks.clear();
    q.partCost = 0.0;
    q.posted = false;
}

}  // namespace by
