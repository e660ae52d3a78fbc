#pragma once
#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace by {

// A world point split into the chunk that holds it and its cell inside that chunk.
struct CellSplit {
    int lx = 0, y = 0, lz = 0;  // the local cell; y is the world height, never wrapped
    Vector2 origin;             // the chunk's origin (x, z) in world units
};

// The remainder keeps the point's sign, so negative points come out negative first and move
// into the chunk on their negative side: with chunks of 16, x = -3.2 is local 12 of the chunk
// at -16, x = -16 is local 0 of it.
inline CellSplit SplitCell(Vector3 p, int sx, int sz) {
    CellSplit c;
    c.lx = static_cast<int>(std::floor(std::fmod(p.x, static_cast<float>(sx))));
    c.y = static_cast<int>(std::floor(p.y));
    c.lz = static_cast<int>(std::floor(std::fmod(p.z, static_cast<float>(sz))));
    float cx = std::floor(p.x / static_cast<float>(sx));
    float cz = std::floor(p.z / static_cast<float>(sz));
    if (c.lx < 0) c.lx += sx;
    if (c.lz < 0) c.lz += sz;
    c.origin = Vector2(cx * static_cast<float>(sx), cz * static_cast<float>(sz));
    return c;
}

// The world cell that holds a point.
inline Vector3 CellOf(Vector3 p) {
    return {std::floor(p.x), std::floor(p.y), std::floor(p.z)};
}

}  // namespace by
