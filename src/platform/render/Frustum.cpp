#include "platform/render/Frustum.h"

#include <cmath>

namespace by {

Frustum::Frustum(const Matrix4x4& c) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane made
    // of the matrix's fourth row plus or minus one of the others.
    auto row = [&](int r) { return Vector3(c.at(r, 0), c.at(r, 1), c.at(r, 2)); };
    auto rowW = [&](int r) { return c.at(r, 3); };
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 2; ++s) {
            float sign = s == 0 ? 1.0f : -1.0f;
            Vector3 n = row(3) + row(i) * sign;
            float d = rowW(3) + rowW(i) * sign;
            float len = n.magnitude();
            if (len > 1e-12f) {
                n /= len;
                d /= len;
            }
            planes_[i * 2 + s] = {n, d};
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes_) {
        // The distance of the box corner farthest along the plane's inward normal.
        float reach = std::fabs(p.normal.x) * box.extents.x +
                      std::fabs(p.normal.y) * box.extents.y + std::fabs(p.normal.z) * box.extents.z;
        if (Vector3::Dot(p.normal, box.center) + p.d + reach < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    for (int r = 0; r < 3; ++r) {
        out.extents[r] = std::fabs(m.at(r, 0)) * local.extents.x +
                         std::fabs(m.at(r, 1)) * local.extents.y +
                         std::fabs(m.at(r, 2)) * local.extents.z;
    }
    return out;
}

}  // namespace by
