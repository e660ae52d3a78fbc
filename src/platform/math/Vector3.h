/*
 * Supplies the three-part vectors on which the quaternion, matrix and collider types build. Most
 * operations return new values; the compound assignments and Normalize change the vector in place.
 * Helpers that divide by a length check for near-zero input first and return a fixed fallback.
 * Integer vectors compare exactly, which lets them serve as hash keys together with
 * Vector3IntHash, whereas float vectors compare with a tolerance.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>

namespace by {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Two values place the vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Does no range check: an index other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A length of 1e-5 or less gives an exact zero vector, which callers such as
    // Quaternion::LookRotation test for to spot a missing direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Equality with the small tolerance that float positions need.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Shares the tolerance of ==, a distance of 1e-5. Closeness does not chain: a may equal b and
    // b equal c while a and c differ.
    bool operator!=(Vector3 o) const { return !(*this == o); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping a and b flips the sign. Right x up gives forward: (1, 0, 0)
    // and (0, 1, 0) make (0, 0, 1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Plain comparisons rather than fmin/fmax: those stay library calls and made bounds and
    // collider building slow; no NaN handling is needed for positions.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    // Works on each axis separately, so the result can be a corner that is neither a nor b: (1, 5,
    // 0) and (3, 2, 0) give (3, 5, 0).
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    // A t outside 0 to 1 runs past the ends: 1.5 lands half the distance beyond b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returns target itself within reach, so repeated steps arrive exactly instead of circling
        // it. The zero test guards the division when maxDelta is negative, which otherwise moves
        // away from target.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        // Dividing by the squared length means onNormal need not be a unit vector. Projecting (3,
        // 4, 0) on (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
        float s = Dot(onNormal, onNormal);
        if (s < 1e-12f) return zero();
        return onNormal * (Dot(v, onNormal) / s);
    }
    // Removes the part along the normal and keeps the rest. A near-zero normal projects to zero,
    // so v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - Project(v, planeNormal);
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.magnitude();
        // Shorter vectors pass through untouched, so a zero vector is not divided when maxLength
        // is 0 or more.
        return m > maxLength ? v / m * maxLength : v;
    }
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(Vector3 from, Vector3 to) {
        // One square root of the product replaces two separate lengths.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float c = Dot(from, to) / denom;
        // Rounding can take the cosine of parallel vectors just past 1, where acos would return
        // NaN.
        c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
        return std::acos(c) * 57.29577951308232f;
    }
    // Angle in degrees, signed by the turn about axis (clockwise seen from the axis tip is
    // positive in a left-handed frame).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        float a = Angle(from, to);
        // Only the sign of this product is used, so axis need not be unit length. From forward to
        // right about up, the cross product is (0, 1, 0) and the result +90. A product of 0 counts
        // as positive.
        float s = Dot(axis, Cross(from, to));
        return s < 0.0f ? -a : a;
    }
};

// Lets the factor stand on the left as well, as in 2.0f * v.
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Integer triple with exact equality, as a hash key needs: equal keys must have equal hashes.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 ToVector3() const {
        // A float holds whole numbers exactly up to 16777216; larger coordinates may be rounded.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
};

struct Vector3IntHash {
    size_t operator()(const Vector3Int& v) const {
        // Going through uint32_t first makes negative coordinates well defined: -1 becomes
        // 4294967295. A different multiplier for each axis keeps swapped coordinates, such as (1,
        // 2, 3) and (3, 2, 1), from cancelling out to the same hash.
        size_t h = static_cast<size_t>(static_cast<uint32_t>(v.x)) * 73856093u;
        h ^= static_cast<size_t>(static_cast<uint32_t>(v.y)) * 19349663u;
        h ^= static_cast<size_t>(static_cast<uint32_t>(v.z)) * 83492791u;
        return h;
    }
};

}  // namespace by
