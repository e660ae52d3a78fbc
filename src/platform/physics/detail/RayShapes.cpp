/*
 * Finds where a ray first enters a box, sphere or capsule centred at the origin, and the outward
 * normal there. RayPrimitive picks the test by the collider's kind and passes it the measures held
 * in ShapeDims; the capsule test reuses the sphere test for its round ends. A test writes the hit
 * only when it succeeds, so a miss leaves the caller's value alone.
 */
#include "platform/physics/detail/RayShapes.h"

#include <cmath>
#include <limits>

namespace by::physics {

bool RayBox(Vector3 o, Vector3 d, Vector3 half, float maxDistance, LocalHit& hit) {
    // The comparisons are strict: an origin exactly on a face goes on to the slab test, and hits
    // at distance 0 if the ray heads inward.
    if (std::fabs(o.x) < half.x && std::fabs(o.y) < half.y && std::fabs(o.z) < half.z) return false;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-20f) {
            if (o[a] < -half[a] || o[a] > half[a]) return false;
            continue;
        }
        // The ray is in the box while between the planes of all three axes, so the latest entry
        // and earliest exit bound it. From (-3,0,0) along +x at half extents of 1, x gives 2 and
        // 4, y and z are parallel, and the hit is at 2 with normal (-1,0,0).
        float t1 = (-half[a] - o[a]) / d[a];
        float t2 = (half[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = a;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    hit.distance = tNear;
    hit.normal = Vector3::zero();
    hit.normal[nearAxis] = d[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RaySphere(Vector3 o, Vector3 d, float radius, float maxDistance, LocalHit& hit) {
    float b = Vector3::Dot(o, d);
    float c = Vector3::Dot(o, o) - radius * radius;
    if (c <= 0.0f || b > 0.0f) return false;  // inside, or heading away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    // The smaller root of t*t + 2bt + c = 0, for a unit d. Aimed at the centre from 5 away with
    // radius 1, b = -5 and c = 24, so t = 5 - 1 = 4.
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (o + d * t).normalized();
    return true;
}

bool RayCapsule(Vector3 o, Vector3 d, float radius, float halfSegment, int axis, float maxDistance,
                LocalHit& hit) {
    // Work with the capsule's axis as y.
    auto toY = [axis](Vector3 v) -> Vector3 {
        if (axis == 0) return {v.y, v.x, v.z};
        if (axis == 2) return {v.x, v.z, v.y};
        return v;
    };
    Vector3 lo = toY(o), ld = toY(d);
    float along = std::fmax(-halfSegment, std::fmin(halfSegment, lo.y));
    Vector3 nearest{0.0f, along, 0.0f};
    if ((lo - nearest).sqrMagnitude() <= radius * radius) return false;

    bool found = false;
    LocalHit best;
    best.distance = maxDistance;
    float a = ld.x * ld.x + ld.z * ld.z;
    // A ray parallel to the axis can't enter through the side, and a would be a zero divisor.
    if (a > 1e-12f) {
        float b = lo.x * ld.x + lo.z * ld.z;
        float c = lo.x * lo.x + lo.z * lo.z - radius * radius;
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float t = (-b - std::sqrt(disc)) / a;
            float y = lo.y + ld.y * t;
            if (t >= 0.0f && t <= best.distance && std::fabs(y) <= halfSegment) {
                Vector3 p = lo + ld * t;
                best.distance = t;
                best.normal = Vector3{p.x, 0.0f, p.z}.normalized();
                found = true;
            }
        }
    }
    // Whole spheres serve as caps: the half buried in the capsule can't give the first entry,
    // since a ray from outside has already crossed the surface by then.
    for (float end : {-halfSegment, halfSegment}) {
        LocalHit h;
        Vector3 shifted{lo.x, lo.y - end, lo.z};
        if (RaySphere(shifted, ld, radius, best.distance, h) &&
            (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    if (!found) return false;
    hit.distance = best.distance;
    hit.normal = toY(best.normal);  // the swap is its own inverse
    return true;
}

bool RayPrimitive(const ColliderShape& s, const ShapeDims& dims, Vector3 o, Vector3 d,
                  float maxDistance, LocalHit& hit) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return RayBox(o, d, dims.half, maxDistance, hit);
        case ColliderShape::Kind::Sphere:
            return RaySphere(o, d, dims.radius, maxDistance, hit);
        case ColliderShape::Kind::Capsule:
            if (dims.halfSegment <= 0.0f) return RaySphere(o, d, dims.radius, maxDistance, hit);
            return RayCapsule(o, d, dims.radius, dims.halfSegment, dims.axis, maxDistance, hit);
        case ColliderShape::Kind::Mesh:
            break;
    }
    return false;
}

}  // namespace by::physics
