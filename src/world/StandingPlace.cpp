#include "world/StandingPlace.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "world/BlockClasses.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"
#include "world/LoadedChunks.h"

namespace by {

namespace {

Chunk* ChunkOfColumn(int x, int z) {
    GameCore* core = GameCore::instance;
    if (!core || core->chunk_x_size <= 0 || core->chunk_z_size <= 0) return nullptr;
    return LoadedChunks::At(ChunkOriginOf(static_cast<float>(x), core->chunk_x_size),
                            ChunkOriginOf(static_cast<float>(z), core->chunk_z_size));
}

// The height of the feet on this column, or -1 when it offers no place to stand.
int StandingHeight(Chunk& chunk, const BlockClasses& classes, int x, int z) {
    const int lx = x - chunk.x_offset, lz = z - chunk.z_offset;
    for (int y = chunk.size_y - 1; y >= 0; --y) {
        uint8_t id = chunk.GetBlocks(lx, y, lz);
        if (id == 0) continue;
        // The highest thing in the column decides: a treetop, the sea or a flower is no floor.
        if (classes.kind[id] != DrawKind::Cube) return -1;
        bool room = y + 2 < chunk.size_y;
        return room ? y + 1 : -1;  // air above, as the scan from the top found
    }
    return -1;
}

}  // namespace

bool ColumnLoaded(int x, int z) {
    return ChunkOfColumn(x, z) != nullptr;
}

std::optional<Vector3> FindStandingPlace(int x0, int z0, int radius) {
    if (!ColumnLoaded(x0, z0)) return std::nullopt;
    Chunk* classesOf = nullptr;
    const BlockClasses* classes = nullptr;
    // Rings of columns around the first, nearest first within each ring by distance.
    for (int ring = 0; ring <= radius; ++ring) {
        std::vector<std::pair<int, int>> columns;
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx)
                if (std::abs(dx) == ring || std::abs(dz) == ring) columns.emplace_back(dx, dz);
        std::stable_sort(columns.begin(), columns.end(), [](auto a, auto b) {
            return a.first * a.first + a.second * a.second <
                   b.first * b.first + b.second * b.second;
        });
        for (auto [dx, dz] : columns) {
            Chunk* chunk = ChunkOfColumn(x0 + dx, z0 + dz);
            if (!chunk) continue;
            // A chunk's classes are checked against the catalogue when asked for: once a
            // chunk, not once a column, for a search of a thousand columns.
            if (chunk != classesOf) {
                classesOf = chunk;
                classes = &chunk->Classes();
            }
            int feet = StandingHeight(*chunk, *classes, x0 + dx, z0 + dz);
            if (feet < 0) continue;
            return Vector3(static_cast<float>(x0 + dx) + 0.5f, static_cast<float>(feet),
                           static_cast<float>(z0 + dz) + 0.5f);
        }
    }
    return std::nullopt;
}

}  // namespace by
