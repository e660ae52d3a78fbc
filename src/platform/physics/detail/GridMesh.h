#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/Vector3.h"

namespace by::physics {

// A mesh's triangles cooked for collision: copied once with the object's scale applied,
// degenerate ones dropped, each with its exact outward unit normal, and bucketed in a uniform
// grid. Building is a couple of linear passes (no tree to balance), so a chunk's collider can
// be rebuilt on every block edit; queries visit only the cells they overlap.
class GridMesh {
  public:
    // Bytes of a triangle that are no character type: a store through a char may change any
    // object, which would have the compiler reload everything else in the loops that write them.
    // A face code: per coordinate of an axis normal two bits, its sign and whether it is one
    // (the zeros keep their signs, so the normal comes back to the bit); Slanted for any
    // other normal.
    enum class Face : uint8_t { Slanted = 0xff };
    enum class Stamp : uint8_t {};
    enum class Step : int8_t {};

    // A triangle's corners in 1/64ths of a unit: the first as it is, the other two as their
    // steps from it. Block faces, slabs and most shapes of a chunk lie on such a lattice and
    // span a block or two, so nearly every chunk triangle fits in 12 bytes instead of 36, and
    // comes back to the bit (the scale is a power of two). One that does not fit keeps its
    // floats among the spilled, in triangle order, and says where in place of its steps.
    struct Packed {
        int16_t x, y, z;
        Step d[6];
        uint32_t spill() const {
            uint32_t k;
            std::memcpy(&k, d, sizeof k);
            return k;
        }
    };
    static_assert(sizeof(Packed) == 12);
    // Of a triangle the cook took for the second half of a rectangle whose first half is the
    // triangle before it: (a, d, c) after (a, c, b).
    enum class Half : uint8_t { First, Second };

    struct Hit {
        float distance = 0.0f;
        Vector3 normal;
        int triangle = -1;
    };

    void Build(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles,
               Vector3 scale);
    // Follows a change of the mesh last built from: its triangles [first, first + removed)
    // replaced by `added` new ones, the rest the same (their indices may have moved with their
    // vertices); vertices and triangles are the changed mesh's. The grid comes out exactly as
    // Build would make it for the changed mesh, for the cost of the new triangles and one pass
    // over the buckets. False, with the grid as it was, when that needs a whole build: the
    // grid's cells would move or change their size.
    // lo and hi, when lo is not above hi, are the corners of the box of the vertices exactly
    // (a mesh that keeps them spares the pass over its vertices).
    bool Patch(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles,
               Vector3 scale, int first, int removed, int added, Vector3 lo = {1, 1, 1},
               Vector3 hi = {});

    bool empty() const { return faces_.empty(); }
    int triangleCount() const { return static_cast<int>(faces_.size()); }
    // The triangle's three corners, exactly as cooked, into out.
    [[gnu::always_inline]] void corners(int t, Vector3* out) const {
        size_t k = static_cast<size_t>(t);
        if (!packed_.empty()) {
            const Packed& p = packed_[k];
            if (p.x != kSpilled) [[likely]] {
                const int x = p.x, y = p.y, z = p.z;
                out[0] = {static_cast<float>(x) * kUnit, static_cast<float>(y) * kUnit,
                          static_cast<float>(z) * kUnit};
                auto at = [&](int base, int i) {
                    return static_cast<float>(base + static_cast<int>(p.d[i])) * kUnit;
                };
                out[1] = {at(x, 0), at(y, 1), at(z, 2)};
                out[2] = {at(x, 3), at(y, 4), at(z, 5)};
                return;
            }
            k = p.spill();
        }
        const Vector3* c = &spilled_[k * 3];
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
    }
    // Whether the triangle is held in the small fixed-point form (else its floats are kept).
    bool packed(int t) const {
        return !packed_.empty() && packed_[static_cast<size_t>(t)].x != kSpilled;
    }
    // Exactly the unit normal the cook worked out: a face along an axis reads it from its
    // code, any other works it out again the same way.
    Vector3 normal(int t) const {
        const Face f = faces_[static_cast<size_t>(t)];
        return f != Face::Slanted ? kAxisNormals[static_cast<size_t>(f)] : SlantedNormal(t);
    }
    Vector3 boundsMin() const { return lo_; }
    Vector3 boundsMax() const { return hi_; }
    float cellSize() const { return cell_; }
    // Heap bytes held.
    size_t bytes() const;

    // Calls visit(triangle) once for each triangle whose bounds overlap the box [lo, hi].
    template <class Visit>
    void ForEachTriangle(Vector3 lo, Vector3 hi, Visit&& visit) const;

    // The nearest triangle facing the ray (dir of unit length) within maxDistance. The
    // distance is recomputed from the triangle's plane, so a hit on an axis-aligned face lies
    // exactly on it.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, Hit& hit) const;

  private:
    struct Range {
        int x0, y0, z0, x1, y1, z1;
    };
    // Where the grid lies and how it is cut, from the mesh's vertices and triangle count.
    struct Layout {
        Vector3 lo, hi, origin;
        float cell = 1.0f;
        int nx = 0, ny = 0, nz = 0;
    };
    static bool Measure(const std::vector<Vector3>& vertices, size_t triangles, Vector3 scale,
                        Layout& out);
    // The same from the box of the vertices.
    static void MeasureBox(Vector3 lo, Vector3 hi, size_t triangles, Vector3 scale, Layout& out);
    Range CellRange(Vector3 lo, Vector3 hi, float pad) const;
    int CellIndex(int x, int y, int z) const { return (z * ny_ + y) * nx_ + x; }
    bool Overlaps(int t, Vector3 lo, Vector3 hi) const {
        Vector3 v[3];
        corners(t, v);
        // Plain comparisons: fmin and fmax are library calls, and this runs per triangle.
        auto lo3 = [](float a, float b, float c) {
            return a < b ? (a < c ? a : c) : (b < c ? b : c);
        };
        auto hi3 = [](float a, float b, float c) {
            return a > b ? (a > c ? a : c) : (b > c ? b : c);
        };
        return lo3(v[0].x, v[1].x, v[2].x) <= hi.x && lo3(v[0].y, v[1].y, v[2].y) <= hi.y &&
               lo3(v[0].z, v[1].z, v[2].z) <= hi.z && hi3(v[0].x, v[1].x, v[2].x) >= lo.x &&
               hi3(v[0].y, v[1].y, v[2].y) >= lo.y && hi3(v[0].z, v[1].z, v[2].z) >= lo.z;
    }
    bool HitTriangle(int t, Vector3 o, Vector3 d, float maxT, float& tOut) const;
    Stamp NextStamp() const;
    Vector3 SlantedNormal(int t) const;

    // The normal of each face code along an axis.
    static const std::array<Vector3, 64> kAxisNormals;

    static constexpr int16_t kSpilled = INT16_MIN;
    static constexpr float kUnit = 1.0f / 64.0f;
    // Packs the n triangles' corners into out; those that do not fit go at the end of spilled.
    // halves, when given, says which are second halves, whose a and c are known.
    static void Pack(const Vector3* corners, size_t n, const Half* halves, Packed* out,
                     std::vector<Vector3>& spilled);
    // Marks p spilled at the end of spilled, where its corners go.
    [[gnu::noinline]] static void Spill(Packed& p, std::vector<Vector3>& spilled, const Vector3* c);

    // One per triangle, or none when most triangles would spill: then the spilled are all of
    // them, three corners each by triangle.
    std::vector<Packed> packed_;
    std::vector<Vector3> spilled_;
    std::vector<Face> faces_;  // the face code of each triangle
    bool mirrored_ = false;
    Vector3 lo_, hi_;
    Vector3 origin_;
    float cell_ = 1.0f;
    int nx_ = 0, ny_ = 0, nz_ = 0;
    std::vector<uint32_t>
        cellStart_;  // per cell, its first slot in the buckets; one extra at the end
    // The buckets: the triangles of each cell, 16-bit numbers while there are at most 65,536
    // triangles (a chunk has a few thousand).
    std::vector<uint16_t> narrowTris_;
    std::vector<uint32_t> wideTris_;
    bool wide_ = false;
    Vector3 scale_ = Vector3::one();
    // The mesh triangle of each grid triangle once Build left some out; empty while they are
    // the same numbers.
    std::vector<uint32_t> source_;
    // A triangle in several cells is visited once per query: it carries the stamp of the last
    // query that saw it.
    mutable std::vector<Stamp> seen_;
    mutable Stamp stamp_{};
};

template <class Visit>
void GridMesh::ForEachTriangle(Vector3 lo, Vector3 hi, Visit&& visit) const {
    if (nx_ == 0) return;
    if (hi.x < lo_.x || hi.y < lo_.y || hi.z < lo_.z || lo.x > hi_.x || lo.y > hi_.y ||
        lo.z > hi_.z)
        return;
    Range r = CellRange(lo, hi, cell_ * 1e-3f);
    const Stamp stamp = NextStamp();
    auto walk = [&](const auto* tris) {
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int y = r.y0; y <= r.y1; ++y) {
                for (int x = r.x0; x <= r.x1; ++x) {
                    int c = CellIndex(x, y, z);
                    for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                        const uint32_t t = tris[k];
                        if (seen_[t] == stamp) continue;
                        seen_[t] = stamp;
                        if (Overlaps(static_cast<int>(t), lo, hi)) visit(static_cast<int>(t));
                    }
                }
            }
        }
    };
    if (wide_)
        walk(wideTris_.data());
    else
        walk(narrowTris_.data());
}

}  // namespace by::physics
