#include "platform/physics/detail/GridMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace by::physics {

namespace {
// Cells hold a few triangles on average; a huge sparse mesh gets coarser cells instead of
// millions of empty ones.
constexpr float kMinCell = 1.0f;
constexpr float kMaxCell = 64.0f;
constexpr size_t kCellsPerTriangle = 4;
// Triangles whose upper bound lies exactly on a cell boundary (every face of a block grid)
// stay in the lower cell; queries are padded by a hair so they still find them.
constexpr float kBoundaryShrink = 1e-4f;
// Edges are inclusive by this much so a ray along the diagonal of a quad or through a shared
// edge never slips between two triangles.
constexpr float kEdgeTolerance = 1e-6f;

int ClampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void GridMesh::Build(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles,
                     Vector3 scale) {
    cellStart_.clear();
    cellTris_.clear();
    corners_.clear();
    normals_.clear();
    nx_ = ny_ = nz_ = 0;
    lo_ = hi_ = origin_ = Vector3::zero();
    size_t count = triangles.size() / 3;
    size_t nv = vertices.size();
    if (count == 0 || nv == 0) return;

    // The grid is laid over the bounds of the vertices, so that each triangle can be bucketed
    // as soon as it is read.
    float lx = vertices[0].x, ly = vertices[0].y, lz = vertices[0].z;
    float hx = lx, hy = ly, hz = lz;
    for (const Vector3& v : vertices) {
        lx = std::min(lx, v.x), ly = std::min(ly, v.y), lz = std::min(lz, v.z);
        hx = std::max(hx, v.x), hy = std::max(hy, v.y), hz = std::max(hz, v.z);
    }
    lo_ = {std::min(lx * scale.x, hx * scale.x), std::min(ly * scale.y, hy * scale.y),
           std::min(lz * scale.z, hz * scale.z)};
    hi_ = {std::max(lx * scale.x, hx * scale.x), std::max(ly * scale.y, hy * scale.y),
           std::max(lz * scale.z, hz * scale.z)};
    Vector3 ext = hi_ - lo_;
    float volume = std::max(ext.x, 1.0f) * std::max(ext.y, 1.0f) * std::max(ext.z, 1.0f);
    cell_ =
        std::clamp(std::ceil(std::cbrt(volume / static_cast<float>(count))), kMinCell, kMaxCell);
    origin_ = {std::floor(lo_.x), std::floor(lo_.y), std::floor(lo_.z)};
    auto cellsAlong = [&](float extent) {
        return static_cast<int>(std::floor(extent / cell_)) + 1;
    };
    size_t cells = 0;
    for (;;) {
        nx_ = cellsAlong(hi_.x - origin_.x);
        ny_ = cellsAlong(hi_.y - origin_.y);
        nz_ = cellsAlong(hi_.z - origin_.z);
        cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_) * static_cast<size_t>(nz_);
        if (cells <= kCellsPerTriangle * count + 64 || cell_ >= kMaxCell * 64.0f) break;
        cell_ *= 2.0f;
    }

    // The cells a triangle's bounds cover. Coordinates less the grid's origin are never
    // negative, so truncation is the floor. Everything it reads is a local: stores through
    // the float arrays could otherwise alias members and force reloads.
    const float inv = 1.0f / cell_;
    const float ox = origin_.x, oy = origin_.y, oz = origin_.z;
    const int mx = nx_ - 1, my = ny_ - 1, mz = nz_ - 1, sx = nx_, sxy = nx_ * ny_;
    auto rangeOf = [=](Vector3 a, Vector3 b, Vector3 c) {
        Range r;
        r.x0 = std::min(static_cast<int>((std::min(std::min(a.x, b.x), c.x) - ox) * inv), mx);
        r.y0 = std::min(static_cast<int>((std::min(std::min(a.y, b.y), c.y) - oy) * inv), my);
        r.z0 = std::min(static_cast<int>((std::min(std::min(a.z, b.z), c.z) - oz) * inv), mz);
        r.x1 = ClampInt(
            static_cast<int>((std::max(std::max(a.x, b.x), c.x) - ox) * inv - kBoundaryShrink),
            r.x0, mx);
        r.y1 = ClampInt(
            static_cast<int>((std::max(std::max(a.y, b.y), c.y) - oy) * inv - kBoundaryShrink),
            r.y0, my);
        r.z1 = ClampInt(
            static_cast<int>((std::max(std::max(a.z, b.z), c.z) - oz) * inv - kBoundaryShrink),
            r.z0, mz);
        return r;
    };
    auto index = [=](int x, int y, int z) { return static_cast<uint32_t>(z * sxy + y * sx + x); };

    // One pass: copy, normal, and count into the cells (a counting sort's first half). Most
    // triangles lie in one cell; it is remembered so the fill need not work it out again.
    constexpr uint32_t kSpans = 0xffffffffu;
    const bool scaled = !(scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f);
    // A mirroring scale turns the winding inside out; flip the normals back.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    corners_.resize(count * 3);
    normals_.resize(count);
    home_.resize(count);
    cellStart_.assign(cells + 1, 0);
    Vector3* corners = corners_.data();
    Vector3* normals = normals_.data();
    uint32_t* home = home_.data();
    uint32_t* counts = cellStart_.data() + 1;
    const Vector3* verts = vertices.data();
    const uint32_t* idx = triangles.data();
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t ia = idx[i * 3], ib = idx[i * 3 + 1], ic = idx[i * 3 + 2];
        if (ia >= nv || ib >= nv || ic >= nv) continue;
        Vector3 a = verts[ia], b = verts[ib], c = verts[ic];
        if (scaled) {
            a = Vector3::Scale(a, scale);
            b = Vector3::Scale(b, scale);
            c = Vector3::Scale(c, scale);
        }
        // Clockwise from the front: (b - a) x (c - a) points outward. Dividing by the exact
        // length of a grid-aligned face's cross product leaves exactly its axis.
        Vector3 nrm = Vector3::Cross(b - a, c - a);
        float len = std::sqrt(nrm.sqrMagnitude());
        if (!(len > 1e-12f)) continue;
        nrm = Vector3{nrm.x / len, nrm.y / len, nrm.z / len};
        if (mirrored) nrm = -nrm;
        corners[n * 3] = a;
        corners[n * 3 + 1] = b;
        corners[n * 3 + 2] = c;
        normals[n] = nrm;
        Range r = rangeOf(a, b, c);
        if (r.x0 == r.x1 && r.y0 == r.y1 && r.z0 == r.z1) {
            uint32_t cell = index(r.x0, r.y0, r.z0);
            home[n] = cell;
            ++counts[cell];
        } else {
            home[n] = kSpans;
            for (int z = r.z0; z <= r.z1; ++z)
                for (int y = r.y0; y <= r.y1; ++y)
                    for (int x = r.x0; x <= r.x1; ++x) ++counts[index(x, y, z)];
        }
        ++n;
    }
    corners_.resize(n * 3);
    normals_.resize(n);
    seen_.assign(n, 0);
    stamp_ = 0;
    if (n == 0) {
        nx_ = ny_ = nz_ = 0;
        cellStart_.clear();
        return;
    }

    uint32_t* start = cellStart_.data();
    for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
    cellTris_.resize(start[cells]);
    uint32_t* slots = cellTris_.data();
    // The starts serve as write positions, which leaves each at the next cell's start.
    for (size_t t = 0; t < n; ++t) {
        if (home[t] != kSpans) {
            slots[start[home[t]]++] = static_cast<uint32_t>(t);
            continue;
        }
        Range r = rangeOf(corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2]);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x)
                    slots[start[index(x, y, z)]++] = static_cast<uint32_t>(t);
    }
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

uint32_t GridMesh::NextStamp() const {
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

GridMesh::Range GridMesh::CellRange(Vector3 lo, Vector3 hi, float pad) const {
    float inv = 1.0f / cell_;
    Vector3 a = lo - origin_ - Vector3::one() * pad;
    Vector3 b = hi - origin_ + Vector3::one() * pad;
    auto cellOf = [&](float v, int n) {
        // Clamp in float first: a query box may reach far beyond the grid.
        float c = std::floor(v * inv);
        if (c < 0.0f) return 0;
        if (c > static_cast<float>(n - 1)) return n - 1;
        return static_cast<int>(c);
    };
    return {cellOf(a.x, nx_), cellOf(a.y, ny_), cellOf(a.z, nz_),
            cellOf(b.x, nx_), cellOf(b.y, ny_), cellOf(b.z, nz_)};
}

bool GridMesh::HitTriangle(int t, Vector3 o, Vector3 d, float maxT, float& tOut) const {
    // Front faces only: the ray must travel against the outward normal.
    if (Vector3::Dot(d, normals_[static_cast<size_t>(t)]) >= 0.0f) return false;
    const Vector3* v = corners(t);
    Vector3 e1 = v[1] - v[0];
    Vector3 e2 = v[2] - v[0];
    Vector3 p = Vector3::Cross(d, e2);
    float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    Vector3 s = o - v[0];
    float u = Vector3::Dot(s, p) * inv;
    if (u < -kEdgeTolerance || u > 1.0f + kEdgeTolerance) return false;
    Vector3 q = Vector3::Cross(s, e1);
    float w = Vector3::Dot(d, q) * inv;
    if (w < -kEdgeTolerance || u + w > 1.0f + kEdgeTolerance) return false;
    float hitT = Vector3::Dot(e2, q) * inv;
    if (hitT < 0.0f || hitT > maxT) return false;
    tOut = hitT;
    return true;
}

bool GridMesh::Raycast(Vector3 origin, Vector3 dir, float maxDistance, Hit& hit) const {
    if (nx_ == 0 || !(maxDistance >= 0.0f)) return false;
    // Clip the ray to the mesh bounds (slightly grown, so faces on the bounds count).
    const float inf = std::numeric_limits<float>::infinity();
    float t0 = 0.0f, t1 = maxDistance;
    Vector3 blo = lo_ - Vector3::one() * 1e-3f, bhi = hi_ + Vector3::one() * 1e-3f;
    for (int a = 0; a < 3; ++a) {
        float o = origin[a], d = dir[a];
        if (std::fabs(d) < 1e-20f) {
            if (o < blo[a] || o > bhi[a]) return false;
            continue;
        }
        float ta = (blo[a] - o) / d, tb = (bhi[a] - o) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }

    // Walk the cells the ray crosses in order (Amanatides and Woo).
    Vector3 start = origin + dir * t0 - origin_;
    int cell[3] = {ClampInt(static_cast<int>(std::floor(start.x / cell_)), 0, nx_ - 1),
                   ClampInt(static_cast<int>(std::floor(start.y / cell_)), 0, ny_ - 1),
                   ClampInt(static_cast<int>(std::floor(start.z / cell_)), 0, nz_ - 1)};
    int size[3] = {nx_, ny_, nz_};
    int step[3];
    float next[3], delta[3];
    for (int a = 0; a < 3; ++a) {
        float d = dir[a];
        if (d > 1e-20f) {
            step[a] = 1;
            next[a] = t0 + ((cell[a] + 1) * cell_ - start[a]) / d;
            delta[a] = cell_ / d;
        } else if (d < -1e-20f) {
            step[a] = -1;
            next[a] = t0 + (cell[a] * cell_ - start[a]) / d;
            delta[a] = -cell_ / d;
        } else {
            step[a] = 0;
            next[a] = inf;
            delta[a] = inf;
        }
    }

    uint32_t stamp = NextStamp();
    float best = maxDistance;
    int bestTri = -1;
    for (;;) {
        int c = CellIndex(cell[0], cell[1], cell[2]);
        for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            uint32_t t = cellTris_[k];
            if (seen_[t] == stamp) continue;
            seen_[t] = stamp;
            float th;
            if (HitTriangle(static_cast<int>(t), origin, dir, best, th) &&
                (bestTri < 0 || th < best)) {
                best = th;
                bestTri = static_cast<int>(t);
            }
        }
        int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        float exit = next[axis];
        // A hit inside this cell cannot be beaten by anything further along.
        if (bestTri >= 0 && best <= exit) break;
        if (exit > t1) break;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= size[axis]) break;
        next[axis] += delta[axis];
    }
    if (bestTri < 0) return false;

    Vector3 n = normals_[static_cast<size_t>(bestTri)];
    const Vector3& a = corners_[static_cast<size_t>(bestTri) * 3];
    double nd = static_cast<double>(n.x) * dir.x + static_cast<double>(n.y) * dir.y +
                static_cast<double>(n.z) * dir.z;
    double num = static_cast<double>(n.x) * (static_cast<double>(a.x) - origin.x) +
                 static_cast<double>(n.y) * (static_cast<double>(a.y) - origin.y) +
                 static_cast<double>(n.z) * (static_cast<double>(a.z) - origin.z);
    double refined = num / nd;
    hit.distance = refined >= 0.0 ? static_cast<float>(refined) : best;
    hit.normal = n;
    hit.triangle = bestTri;
    return true;
}

}  // namespace by::physics
