/*
 * Streams chunks around the player through two cooperating loops. Update recomputes the player's
 * chunk each running frame and, when it changes, Refresh rebuilds the spawn list, destroys chunks
 * out of range and sets which of the others keep their mesh lists. The SpawnChunk routine takes
 * one entry per interval from that list and instantiates it. The two share chunk_spawn_list and
 * current_chunk, so a refresh may replace the whole list between two spawns.
 */
#include "world/ChunkManager.h"

#include <algorithm>
#include <cmath>

#include "platform/app/FramePhases.h"
#include "platform/app/FreedMemory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Finite.h"
#include "platform/render/DebugOverlay.h"
#include "world/Chunk.h"
#include "world/ChunkBuilds.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/LoadedChunks.h"

namespace by {

// With no GameCore the sizes keep the values they had; while either is 0 or less, Update returns
// early, so nothing gets listed and the routine merely idles.
void ChunkManager::Start() {
    chunk_spawn_list.clear();
    if (GameCore::instance) {
        chunk_x_size = GameCore::instance->chunk_x_size;
        chunk_z_size = GameCore::instance->chunk_z_size;
    }
    StartRoutine(SpawnChunk());
}

void ChunkManager::OnApplicationQuit() {
    StopAllRoutines();
}

void ChunkManager::Update() {
    if (GlobalVars::gamestate != GlobalVars::GAME_RUNNING) return;
    if (!player || chunk_x_size <= 0 || chunk_z_size <= 0) return;
    PhaseTimer timer(FramePhase::Chunks);
    Refresh();
    // The patch just filled: the chunks that streamed out, the lists let go and what the
    // builds used are free now, and the C library would keep it all for later.
    const bool settled = chunk_spawn_list.empty() && ChunkBuilds::waiting() == 0;
    // Asked for once, on the change from busy to settled, and not again on the quiet frames that
    // follow.
    if (settled && !settled_) FreedMemory::ReturnSoon();
    settled_ = settled;
}

void ChunkManager::Refresh() {
    Vector3 p = player->transform().position();
    // Chunk indices are whole numbers: a position that is not a number, or lies beyond where
    // they can count, keeps the patch as it is instead of overflowing.
    if (!IsFinite(p) || std::fabs(p.x) > kFarthest || std::fabs(p.z) > kFarthest) return;
    // Floor rather than a plain cast, which rounds towards zero: with a size of 16, x = -1 gives
    // index -1 and origin -16, where a cast would give chunk 0.
    int cx = static_cast<int>(std::floor(p.x / static_cast<float>(chunk_x_size)));
    int cz = static_cast<int>(std::floor(p.z / static_cast<float>(chunk_z_size)));
    current_chunk =
        Vector3(static_cast<float>(cx * chunk_x_size), 0.0f, static_cast<float>(cz * chunk_z_size));
    current_chunk_norm = current_chunk / static_cast<float>(chunk_x_size);

    if (current_chunk != previous_chunk) {
        need_refresh = true;
        // The debug overlay and --stats show which chunk the player stands in.
        DebugOverlay::SetLine("chunk", ChunkName(cx * chunk_x_size, cz * chunk_z_size));
    }
    // need_refresh starts true, so the first pass fills the patch even when the player begins in
    // the chunk at the origin, which equals the default previous_chunk.
    if (!need_refresh) return;
    need_refresh = false;
    chunk_spawn_list.clear();

    const int n = Radius();
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            Vector3 origin = Vector3(static_cast<float>(i), 0.0f, static_cast<float>(j)) *
                                 static_cast<float>(chunk_x_size) +
                             current_chunk;
            if (!LoadedChunks::At(static_cast<int>(origin.x), static_cast<int>(origin.z)))
                chunk_spawn_list.push_back(origin);
        }
    }
    const Vector3 centre = current_chunk;
    // Sorting by distance makes the spawn order nearest first and lets the cut below drop a single
    // tail. Ties keep the order of the loops above.
    std::stable_sort(chunk_spawn_list.begin(), chunk_spawn_list.end(),
                     [centre](Vector3 a, Vector3 b) {
                         return (a - centre).sqrMagnitude() < (b - centre).sqrMagnitude();
                     });
    // Cuts the square to a disc: with n = 2 and a size of 16 the reach is 32, so (2, 0) at 32
    // stays and (2, 1) at about 35.8 goes, leaving 13 of 25 positions.
    const float reach = static_cast<float>(n * chunk_x_size);
    auto beyond = std::find_if(chunk_spawn_list.begin(), chunk_spawn_list.end(),
                               [&](Vector3 o) { return Vector3::Distance(o, centre) > reach; });
    chunk_spawn_list.erase(beyond, chunk_spawn_list.end());

    DestroyFarChunks(n);
    if (keep_lists_reach < kAllWhole) {
        for (Chunk* chunk : LoadedChunks::All()) SetKeeping(*chunk);
    }
    previous_chunk = current_chunk;
}

// The larger of the two axis distances, in chunks: with a size of 16, an origin 32 away on x and
// 16 on z is 2 away. It reads current_chunk, so Refresh must have set that first.
float ChunkManager::ChunksAway(Vector3 origin) const {
    return std::max(std::fabs(origin.x - current_chunk.x), std::fabs(origin.z - current_chunk.z)) /
           static_cast<float>(chunk_x_size);
}

bool ChunkManager::KeepsLists(Vector3 origin) const {
    return keep_lists_reach >= kAllWhole ||
           ChunksAway(origin) <= static_cast<float>(keep_lists_reach);
}

void ChunkManager::SetKeeping(Chunk& chunk) const {
    const bool near = KeepsLists(chunk.chunk_xyz);
    // Without a delay the lists are kept or let go right here. With one, a near chunk just
    // receives the delay, while a far one gets 0 and drops its lists at once.
    if (keep_lists_after_edit_secs <= 0.0f) {
        chunk.KeepMeshLists(near);
        return;
    }
    chunk.keep_lists_after_edit_secs = near ? keep_lists_after_edit_secs : 0.0f;
    if (!near) chunk.KeepMeshLists(false);
}

void ChunkManager::DestroyFarChunks(int radius) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
        const Chunk* chunk = go->GetComponent<Chunk>();
        if (!chunk) continue;
        if ((current_chunk_norm - chunk->chunk_xyz_norm).magnitude() > static_cast<float>(radius))
            Destroy(go);
    }
}

// A stale entry is taken off the list and still costs its interval. The timer's scope closes
// before the co_await, so the wait is not counted as chunk work.
Routine ChunkManager::SpawnChunk() {
    while (keep_spawning) {
        if (!chunk_spawn_list.empty()) {
            PhaseTimer timer(FramePhase::Chunks);
            Vector3 e = chunk_spawn_list.front();
            chunk_spawn_list.erase(chunk_spawn_list.begin());
            // A chunk listed before the player moved on is made only if still in the patch.
            float reach = static_cast<float>(Radius() * chunk_x_size);
            if (Vector3::Distance(current_chunk, e) <= reach) {
                Transform* parent = chunks_transform ? &chunks_transform->transform() : nullptr;
                GameObject* go = Instantiate(chunk_template, e, Quaternion::identity(), parent);
                if (Chunk* chunk = go ? go->GetComponent<Chunk>() : nullptr) {
                    // The player's own chunk is 0 away, so a whole_build_reach of 0 builds just
                    // that one whole and -1 builds none whole.
                    chunk->build_in_parts = ChunksAway(e) > static_cast<float>(whole_build_reach);
                    const bool near = KeepsLists(e);
                    chunk->keep_mesh_lists = near && keep_lists_after_edit_secs <= 0.0f;
                    chunk->keep_lists_after_edit_secs = near ? keep_lists_after_edit_secs : 0.0f;
                }
            }
        }
        co_await WaitForSeconds{spawn_pace_secs};
    }
}

}  // namespace by
