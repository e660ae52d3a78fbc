/*
 * Looks up a block by splitting a world cell into its chunk's origin and a local offset. Points
 * are floored to cells first, and the water test compares the found id's catalogue name.
 */
#include "world/BlockLookup.h"

#include <climits>
#include <cmath>

#include "world/Chunk.h"
#include "world/GameCore.h"
#include "world/LoadedChunks.h"

namespace by {

uint8_t BlockAtCell(int x, int y, int z) {
    GameCore* core = GameCore::instance;
    if (!core || core->chunk_x_size <= 0 || core->chunk_z_size <= 0) return 0;
    // Whole-number division rounding down: exact however far out the cell lies.
    auto origin = [](int v, int size) {
        // With size 16, cell -1 gives 0 - 1 = -1, so origin -16 and local cell 15; plain division
        // would give origin 0.
        const long long q = v >= 0 ? v / size : (static_cast<long long>(v) + 1) / size - 1;
        return q * size;
    };
    const long long ox = origin(x, core->chunk_x_size), oz = origin(z, core->chunk_z_size);
    if (ox < INT_MIN || ox > INT_MAX || oz < INT_MIN || oz > INT_MAX) return 0;
    Chunk* chunk = LoadedChunks::At(static_cast<int>(ox), static_cast<int>(oz));
    if (!chunk || y < 0 || y >= chunk->size_y) return 0;
    return chunk->GetBlocks(static_cast<int>(x - ox), y, static_cast<int>(z - oz));
}

uint8_t BlockAtPoint(Vector3 p) {
    // Written as a negated "less than" so that NaN is turned away too; the limit keeps the casts
    // to int in range.
    if (!(std::fabs(p.x) < 1.0e9f && std::fabs(p.y) < 1.0e9f && std::fabs(p.z) < 1.0e9f)) return 0;
    return BlockAtCell(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                       static_cast<int>(std::floor(p.z)));
}

bool WaterAtPoint(Vector3 p) {
    const GameCore* core = GameCore::instance;
    uint8_t id = BlockAtPoint(p);
    return id != 0 && core && id < core->block_names.size() && core->block_names[id] == "water";
}

}  // namespace by
