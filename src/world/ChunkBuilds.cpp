#include "world/ChunkBuilds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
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

void RunShare(long work);

struct State {
    long creation = 0;  // chunks made since the last share, to pay from the next
    ChunkBuilds::Share last;
};

State& S() {
    static State s;
    return s;
}

ChunkFrameQueue& TheQueue() {
    static ChunkFrameQueue q([] { RunShare(ChunkBuilds::FrameWork()); },
                             [] { return !TheQueue().chunks.empty(); });
    return q;
}

// The waiting chunk nearest the player (the first to wait with no player), passing over
// those put off for this frame; null when none is left.
Chunk* Nearest(const std::vector<Chunk*>& putOff) {
    GameCore* core = GameCore::instance;
    const bool player = core && core->player;
    const Vector3 at = player ? core->player->transform().position() : Vector3();
    auto centreDistance = [&](const Chunk* c) {
        const float dx = c->chunk_xyz.x + c->size_x * 0.5f - at.x;
        const float dz = c->chunk_xyz.z + c->size_z * 0.5f - at.z;
        return dx * dx + dz * dz;
    };
    Chunk* best = nullptr;
    float bestDistance = 0.0f;
    for (Chunk* c : TheQueue().chunks) {
        if (std::find(putOff.begin(), putOff.end(), c) != putOff.end()) continue;
        if (!player) return c;
        const float d = centreDistance(c);
        if (!best || d < bestDistance) best = c, bestDistance = d;
    }
    return best;
}

// The origin of the player's chunk, when there is a player in streamed ground.
bool PlayersChunk(int& ox, int& oz) {
    GameCore* core = GameCore::instance;
    if (!core || !core->player || core->chunk_x_size <= 0 || core->chunk_z_size <= 0) return false;
    const Vector3 at = core->player->transform().position();
    if (!IsFinite(at) || std::fabs(at.x) > ChunkManager::kFarthest ||
        std::fabs(at.z) > ChunkManager::kFarthest)
        return false;
    ox = ChunkOriginOf(at.x, core->chunk_x_size);
    oz = ChunkOriginOf(at.z, core->chunk_z_size);
    return true;
}

bool PlayerStandsIn(const Chunk& c) {
    int ox = 0, oz = 0;
    return PlayersChunk(ox, oz) && c.x_offset == ox && c.z_offset == oz;
}

// Whether the chunk is the player's or one of the eight around it.
bool BesideThePlayer(const Chunk& c) {
    int ox = 0, oz = 0;
    if (!PlayersChunk(ox, oz)) return false;
    GameCore* core = GameCore::instance;
    return std::abs(c.x_offset - ox) <= core->chunk_x_size &&
           std::abs(c.z_offset - oz) <= core->chunk_z_size;
}

// The chunk's collider when it has a mesh to cook and is not cooked yet.
MeshCollider* Uncooked(Chunk& c) {
    auto* collider = c.gameObject().GetComponent<MeshCollider>();
    if (!collider || collider->cooked() || !collider->sharedMesh() ||
        collider->sharedMesh()->empty())
        return nullptr;
    return collider;
}

// A quad is two triangles, six indices.
long CookWork(const MeshCollider& collider) {
    const size_t quads = collider.sharedMesh()->triangles().size() / 6;
    return ChunkBuilds::kCookQuadWork * static_cast<long>(quads);
}

// A built chunk beside the player's (the player's own first, then the four beside it, then
// the corners) whose collider waits to be cooked.
MeshCollider* NextToCook() {
    int ox = 0, oz = 0;
    if (!PlayersChunk(ox, oz)) return nullptr;
    const int sx = GameCore::instance->chunk_x_size, sz = GameCore::instance->chunk_z_size;
    static constexpr int kOrder[9][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                                         {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& o : kOrder) {
        Chunk* c = LoadedChunks::At(ox + o[0] * sx, oz + o[1] * sz);
        if (!c || c->buildingInParts()) continue;
        if (MeshCollider* collider = Uncooked(*c)) return collider;
    }
    return nullptr;
}

// One frame's share of `work`, the chunks made since the last share paid from it first.
void RunShare(long work) {
    ChunkFrameQueue& q = TheQueue();
    ChunkBuilds::Share& r = S().last;
    r = {};
    r.frame = static_cast<long>(Time::frameCount);
    r.budget = work;
    r.creation = S().creation;
    S().creation = 0;
    long left = work - std::min(work, r.creation);
    auto begin = [&](bool swept) {
        r.beforeLast = work - left;
        r.lastSwept = swept;
        ++r.pieces;
    };
    // A piece that cannot be split waits for a frame it fits in, unless it is the frame's
    // first: then it is the frame's only work.
    auto fits = [&](long cost) { return r.pieces == 0 || cost <= left; };

    // At most the nine beside the player's, each once.
    for (int cooks = 0; cooks < 9; ++cooks) {
        MeshCollider* collider = NextToCook();
        if (!collider) break;
        const long cost = CookWork(*collider);
        if (!fits(cost)) break;
        begin(false);
        collider->CookNow();
        left -= cost;
    }
    // A chunk whose meshes do not fit in what is left is made first thing next frame; the
    // rest of this frame's work goes to the columns of the next nearest.
    std::vector<Chunk*> putOff;
    bool shown = false;
    while (left > 0 || r.pieces == 0) {
        Chunk* chunk = Nearest(putOff);
        if (!chunk) break;
        if (chunk->ColumnsLeftToBuild() > 0) {
            begin(true);
            chunk->BuildWithin(left, false);
            continue;
        }
        // All its columns are swept: its meshes made, and one beside the player cooked in the
        // same frame, before its casts and moves reach into it. Once a nearer chunk is put
        // off, no farther one is shown before it; the ground under the player never waits.
        const bool cook = BesideThePlayer(*chunk);
        const auto quads = static_cast<long>(chunk->QuadsBuilt());
        const long cost = ChunkBuilds::kFinishWork +
                          ChunkBuilds::kCopyQuadWork * static_cast<long>(chunk->QuadsToCopy()) +
                          (cook ? ChunkBuilds::kCookQuadWork * quads : 0);
        if ((!fits(cost) || !putOff.empty()) && !PlayerStandsIn(*chunk)) {
            putOff.push_back(chunk);
            continue;
        }
        begin(false);
        chunk->BuildWithin(left, true);
        q.Remove(*chunk);
        left -= cost;
        if (MeshCollider* collider = cook ? Uncooked(*chunk) : nullptr) collider->CookNow();
        shown = true;
    }
    // The colliders of the chunks shown join the physics now, before the frame's casts and
    // step: one sync for them all.
    if (shown) Physics::SyncTransforms();
    r.spent = work - left;
}

}  // namespace

void ChunkBuilds::Add(Chunk& chunk) {
    S().creation += kCreationWork;
    TheQueue().Add(chunk);
}

void ChunkBuilds::Remove(Chunk& chunk) {
    TheQueue().Remove(chunk);
}

size_t ChunkBuilds::waiting() {
    return TheQueue().chunks.size();
}

long ChunkBuilds::FrameWork() {
    GameCore* core = GameCore::instance;
    return core && core->stream_work_per_frame > 0 ? core->stream_work_per_frame
                                                   : kDefaultFrameWork;
}

const ChunkBuilds::Share& ChunkBuilds::lastShare() {
    return S().last;
}

void ChunkBuilds::RunFrameShare() {
    RunShare(FrameWork());
}

void ChunkBuilds::Finish() {
    RunShare(std::numeric_limits<long>::max() / 2);
}

void ChunkBuilds::Reset() {
    TheQueue().Reset();
    S() = {};
}

}  // namespace by
