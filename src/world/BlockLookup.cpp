#include "world/BlockLookup.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"

namespace by {

uint8_t BlockAtCell(int x, int y, int z) {
    GameCore* core = GameCore::instance;
    if (!core || core->chunk_x_size <= 0 || core->chunk_z_size <= 0) return 0;
    int ox = ChunkOriginOf(static_cast<float>(x), core->chunk_x_size);
    int oz = ChunkOriginOf(static_cast<float>(z), core->chunk_z_size);
    GameObject* go = GameObject::Find(ChunkName(ox, oz));
    Chunk* chunk = go ? go->GetComponent<Chunk>() : nullptr;
    if (!chunk || y < 0 || y >= chunk->size_y) return 0;
    return chunk->GetBlocks(x - ox, y, z - oz);
}

uint8_t BlockAtPoint(Vector3 p) {
    if (!(std::fabs(p.x) < 1.0e9f && std::fabs(p.y) < 1.0e9f && std::fabs(p.z) < 1.0e9f)) return 0;
    return BlockAtCell(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                       static_cast<int>(std::floor(p.z)));
}

}  // namespace by
