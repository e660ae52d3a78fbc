/*
 * Builds, blends and reads back rotations held as unit quaternions. The constructors of rotations
 * either go through AngleAxis, fill the quaternion directly or build three axes for FromBasis. The
 * blends first bring both inputs to the same sign, because q and -q are the same rotation, and
 * normalise the result so that rounding does not build up. Degenerate input, such as a zero axis,
 * falls back to the identity.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace by {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
    if (d >= 360.0f) d -= 360.0f;
    // Values a hair below 360 (float noise around 0) read as 0.
    if (d > 359.9999f) d = 0.0f;
    return d;
}

// The three axes must be unit length, mutually perpendicular and ordered so that right x up = fwd.
// Each branch takes its square root for a component that is large in that case, which keeps the
// divisor s away from zero.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
    // Matrix with columns right, up, fwd.
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means |w| is above 0.5. A half turn about y has
    // trace -1 and takes the y branch instead: s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // normalized() returns an exact zero vector for an axis that is too short, so comparing with 0
    // is enough.
    if (n.sqrMagnitude() == 0.0f) return identity();
    // Rotating a vector uses the quaternion twice, hence the half angle: 90 degrees about y gives
    // (0, 0.7071, 0, 0.7071).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    // z is applied first, then x, then y.
    return qy * qx * qz;
}

// Reads the angles from the entries of the matching rotation matrix, undoing the order used by
// Euler. The same rotation may come back as other numbers: Euler(100, 0, 0) reads as (80, 180,
// 180).
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz);
    float m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz);
    float m11 = 1 - 2 * (xx + zz);
    float m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy);
    float m22 = 1 - 2 * (xx + yy);
    // Rounding can push the sine just past 1, where asin would give NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Within about 0.26 degrees of vertical, the cosine of the pitch nearly vanishes and both
    // atan2 calls would work on noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // Most of the interface and most objects are not turned: the formula below gives v back.
    if (x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f) return v;
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 qv{x, y, z};
    // Both remaining terms share this doubled cross product. The formula holds for unit
    // quaternions only.
    Vector3 t = Vector3::Cross(qv, v) * 2.0f;
    return v + t * w + Vector3::Cross(qv, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // In this order the product points right: up (0, 1, 0) and forward (0, 0, 1) give (1, 0, 0).
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // up parallel to forward: pick any perpendicular right.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        // A quarter turn about forward keeps r perpendicular. For a forward of (0, 1, 0) it
        // changes r from (0, 0, 1) to (1, 0, 0).
        r = Vector3::Cross(f, r);
    }
    // up need not be perpendicular to forward, so the product may be shorter than 1. After this, u
    // has unit length by itself.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // For opposite directions the cross product vanishes, but a half turn about any
        // perpendicular axis will do. The second choice serves when a lies along x.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + d are the wanted quaternion times a common factor, so normalising
    // yields the half angle without trigonometry. From right to up gives (0, 0, 1, 1), then (0, 0,
    // 0.7071, 0.7071).
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation and keeps the result at 180 or less.
    float d = std::fabs(Dot(Normalize(a), Normalize(b)));
    d = d > 1.0f ? 1.0f : d;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// Expects unit quaternions. A t outside 0 to 1 carries on along the same arc.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating one input keeps its rotation but makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal inputs make sin(theta) almost 0, so the division below would lose precision; a
    // straight blend is close enough here.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Blends along the straight line, without trigonometry, so the turning speed is not quite even
// between the ends.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero when there is nothing left to turn.
    if (angle == 0.0f) return to;
    // The cap at 1 prevents overshoot: 90 degrees apart with a limit of 30 gives t = 1/3, with a
    // limit of 120 gives 1.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace by
