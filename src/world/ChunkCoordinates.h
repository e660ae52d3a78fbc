#pragma once
#include <cmath>
#include <string>

namespace by {

// Chunks begin at multiples of their size; a coordinate belongs to the chunk on its negative
// side when it is negative (x = -1 lies in the chunk that begins at -size).
inline int ChunkOriginOf(float worldCoordinate, int chunkSize) {
    return static_cast<int>(std::floor(worldCoordinate / static_cast<float>(chunkSize))) *
           chunkSize;
}

// The cell's position inside its chunk along one horizontal axis, 0 to size - 1.
inline int LocalCellOf(int worldCell, int chunkSize) {
    return worldCell - ChunkOriginOf(static_cast<float>(worldCell), chunkSize);
}

// The scene name of the chunk at this origin: decimal x, one blank, decimal z.
inline std::string ChunkName(int originX, int originZ) {
    return std::to_string(originX) + " " + std::to_string(originZ);
}

}  // namespace by
