#pragma once
#include <algorithm>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace by {

// The screen rectangle that the masks above an element leave of it (none: no cut).
struct ClipRect {
    bool active = false;
    Rect rect;

    // The overlap with another cut; no overlap leaves an empty rectangle.
    ClipRect Intersect(const Rect& r) const {
        if (!active) return {true, r};
        float x0 = std::max(rect.xMin(), r.xMin()), y0 = std::max(rect.yMin(), r.yMin());
        float x1 = std::min(rect.xMax(), r.xMax()), y1 = std::min(rect.yMax(), r.yMax());
        return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
    }
    bool Contains(Vector2 p) const { return !active || rect.Contains(p); }
};

}  // namespace by
