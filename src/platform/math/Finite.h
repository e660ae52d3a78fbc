#pragma once
#include <cmath>

#include "platform/math/Vector3.h"

namespace by {

// Every part is a real number: no NaN, no infinity. A position that fails this must not reach
// code that turns it into whole numbers (chunk indices, cells), where it is undefined.
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace by
