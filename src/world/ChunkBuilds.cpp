#include "world/ChunkBuilds.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/physics/Physics.h"
#include "world/Chunk.h"
#include "world/GameCore.h"

namespace by {

namespace {

struct Queue {
    std::vector<Chunk*> chunks;
    bool posted = false;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

int ColumnsPerFrame() {
    GameCore* core = GameCore::instance;
    return core && core->stream_columns_per_frame > 0 ? core->stream_columns_per_frame
                                                      : ChunkBuilds::kDefaultColumnsPerFrame;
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

void RunShare(long columns) {
    Queue& q = TheQueue();
    while (columns > 0 && !q.chunks.empty()) {
        Chunk* chunk = Nearest();
        const int take = static_cast<int>(std::min<long>(columns, chunk->ColumnsLeftToBuild()));
        columns -= take;
        if (chunk->BuildPart(take)) {
            Dequeue(*chunk);
            // Its collider joins the physics now, before the frame's casts and step.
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
        RunShare(ColumnsPerFrame());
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
    RunShare(ColumnsPerFrame());
}

void ChunkBuilds::Finish() {
    RunShare(std::numeric_limits<long>::max());
}

void ChunkBuilds::Reset() {
    Queue& q = TheQueue();
    q.chunks.clear();
    q.posted = false;
}

}  // namespace by
