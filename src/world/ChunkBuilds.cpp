#include "world/ChunkBuilds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Finite.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/ChunkFrameQueue.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"
#include "world/LoadedChunks.h"

namespace by {

namespace {

void RunShare(long columns);
int ColumnsPerFrame();

ChunkFrameQueue& TheQueue() {
    static ChunkFrameQueue q([] { RunShare(ColumnsPerFrame()); },
                             [] { return !TheQueue().chunks.empty(); });
    return q;
}

int ColumnsPerFrame() {
    GameCore* core = GameCore::instance;
    return core && core->stream_columns_per_frame > 0 ? core->stream_columns_per_frame
                                                      : ChunkBuilds::kDefaultColumnsPerFrame;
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

// Cooks the collider of one chunk beside the player's (or the player's own) that is built
// and not cooked yet, before the player's moves, casts or aim reach into it and cook it in
// the middle of their frame. True when it cooked one.
bool CookBesideThePlayer() {
    GameCore* core = GameCore::instance;
    if (!core || !core->player || core->chunk_x_size <= 0 || core->chunk_z_size <= 0) return false;
    const Vector3 at = core->player->transform().position();
    if (!IsFinite(at) || std::fabs(at.x) > ChunkManager::kFarthest ||
        std::fabs(at.z) > ChunkManager::kFarthest)
        return false;
    const int sx = core->chunk_x_size, sz = core->chunk_z_size;
    const int ox = ChunkOriginOf(at.x, sx), oz = ChunkOriginOf(at.z, sz);
    for (int i = 0; i < 9; ++i) {
        // The player's own chunk first, then the four beside it, then the corners.
        static constexpr int kOrder[9][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                                             {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        Chunk* c = LoadedChunks::At(ox + kOrder[i][0] * sx, oz + kOrder[i][1] * sz);
        if (!c || c->buildingInParts()) continue;
        auto* collider = c->gameObject().GetComponent<MeshCollider>();
        if (!collider || collider->cooked() || !collider->sharedMesh() ||
            collider->sharedMesh()->empty())
            continue;
        collider->CookNow();
        return true;
    }
    return false;
}

void RunShare(long columns) {
    ChunkFrameQueue& q = TheQueue();
    // A cook costs about what a chunk's columns do: it takes a frame's share.
    if (columns <= ColumnsPerFrame() && CookBesideThePlayer()) return;
    while (columns > 0 && !q.chunks.empty()) {
        Chunk* chunk = Nearest();
        const int take = static_cast<int>(std::min<long>(columns, chunk->ColumnsLeftToBuild()));
        columns -= take;
        if (chunk->BuildPart(take)) {
            q.Remove(*chunk);
            // Its collider joins the physics now, before the frame's casts and step.
            Physics::SyncTransforms();
        }
    }
}

}  // namespace

void ChunkBuilds::Add(Chunk& chunk) {
    TheQueue().Add(chunk);
}

void ChunkBuilds::Remove(Chunk& chunk) {
    TheQueue().Remove(chunk);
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
    TheQueue().Reset();
}

}  // namespace by
