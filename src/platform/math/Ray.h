/*
 * Turns a distance into a point; a negative distance lies behind the origin.
 */
#pragma once
#include "platform/math/Vector3.h"

namespace by {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace by
