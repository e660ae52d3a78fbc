#pragma once
#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace by {

// One recorded block edit: which block, with which rotation, now stands in a local cell of
// the chunk whose origin is chunk (x, z). Block 0 records a deletion.
struct Change {
    Vector3 pos;
    Vector2 chunk;
    uint8_t block = 0;
    uint8_t rot = 0;

    Change() = default;
    Change(Vector3 pos_, Vector2 chunk_, uint8_t block_, uint8_t rot_)
        : pos(pos_), chunk(chunk_), block(block_), rot(rot_) {}
};

}  // namespace by
