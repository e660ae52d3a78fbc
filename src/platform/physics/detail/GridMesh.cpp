#include "platform/physics/detail/GridMesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr uint32_t kSpans = 0xffffffffu;
// Triangle numbers of up to this many triangles fit in 16 bits.
constexpr size_t kNarrowTriangles = size_t{1} << 16;
using Face = GridMesh::Face;

// Exactly equal (Vector3's == allows a hair of difference).
bool SameVector(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A cross product along one axis made unit length, as dividing by its length would make it,
// without the square root and the divisions: the square root of a square that neither
// overflows nor underflows is the number's size, and the zeros stay as they are. False for
// any other cross product, and for one too short to keep or too long for the shortcut.
// Inlined: it runs twice a quad, and a call costs about as much as its work.
[[gnu::always_inline]] inline bool AxisNormal(Vector3& n) {
    auto unit = [](float& along, float a, float b) {
        if (a != 0.0f || b != 0.0f) return false;
        const float size = std::fabs(along);
        if (!(size > 1e-12f && size < 1e18f)) return false;
        along = along > 0.0f ? 1.0f : -1.0f;
        return true;
    };
    return unit(n.y, n.x, n.z) || unit(n.x, n.y, n.z) || unit(n.z, n.x, n.y);
}

// The unit normal of a triangle along no axis. Out of line, so that the cook and every later
// reading of a cooked triangle's normal run the very same instructions and get the same bits.
[[gnu::noinline]] bool SlantedUnitNormal(Vector3 a, Vector3 b, Vector3 c, bool mirrored,
                                         Vector3& out) {
    Vector3 nrm = Vector3::Cross(b - a, c - a);
    const float len = std::sqrt(nrm.sqrMagnitude());
    if (!(len > 1e-12f)) return false;
    nrm = Vector3{nrm.x / len, nrm.y / len, nrm.z / len};
    out = mirrored ? -nrm : nrm;
    return true;
}

// The code of a normal made by AxisNormal (each coordinate one or zero, with its sign), turned
// round when mirrored. Read off the bits: a one is 0x3f800000 and a zero 0, and their signs
// are the top bit.
[[gnu::always_inline]] inline Face AxisCode(Vector3 n, bool mirrored) {
    auto bits = [](float v) {
        const uint32_t b = std::bit_cast<uint32_t>(v);
        return (b >> 31) | (b >> 28 & 2u);
    };
    const uint32_t code = bits(n.x) | bits(n.y) << 2 | bits(n.z) << 4;
    return static_cast<Face>(code ^ (mirrored ? 0x15u : 0u));
}

constexpr std::array<Vector3, 64> AxisNormalTable() {
    std::array<Vector3, 64> table{};
    for (int code = 0; code < 64; ++code) {
        float v[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int bits = code >> (2 * k) & 3;
            const float size = bits & 2 ? 1.0f : 0.0f;
            v[k] = bits & 1 ? -size : size;
        }
        table[static_cast<size_t>(code)] = {v[0], v[1], v[2]};
    }
    return table;
}

// The triangle's corners with the scale applied and the code of its exact outward unit normal;
// false for indices past the vertices or a degenerate triangle, which collision leaves out.
struct TriangleCook {
    const Vector3* verts;
    size_t count;
    Vector3 scale;
    bool scaled, mirrored;

    TriangleCook(const std::vector<Vector3>& vertices, Vector3 s)
        : verts(vertices.data()),
          count(vertices.size()),
          scale(s),
          scaled(!(s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)),
          // A mirroring scale turns the winding inside out; the normals are flipped back.
          mirrored(s.x * s.y * s.z < 0.0f) {}

    [[gnu::always_inline]] bool operator()(const uint32_t* idx, Vector3* corners,
                                           Face& face) const {
        uint32_t ia = idx[0], ib = idx[1], ic = idx[2];
        if (ia >= count || ib >= count || ic >= count) return false;
        Vector3 a = verts[ia], b = verts[ib], c = verts[ic];
        if (scaled) {
            a = Vector3::Scale(a, scale);
            b = Vector3::Scale(b, scale);
            c = Vector3::Scale(c, scale);
        }
        // Clockwise from the front: (b - a) x (c - a) points outward. Dividing by the exact
        // length of a grid-aligned face's cross product leaves exactly its axis.
        Vector3 nrm = Vector3::Cross(b - a, c - a);
        if (AxisNormal(nrm)) {
            face = AxisCode(nrm, mirrored);
        } else {
            if (!SlantedUnitNormal(a, b, c, mirrored, nrm)) return false;
            face = Face::Slanted;
        }
        corners[0] = a;
        corners[1] = b;
        corners[2] = c;
        return true;
    }

    // Whether `next` is the other half of a rectangle whose first half `first` is, cooked in
    // `corners`: first (a, c, b) and next (a, d, c), b and d inside the box of the
    // diagonal a c, and next along an axis. Then both halves have that box, so they share
    // their cells. What it writes is exactly what the call above would write, so meshes of
    // block faces cook at about half the cost and come out the same.
    [[gnu::always_inline]] bool Twin(const uint32_t* first, const uint32_t* next,
                                     const Vector3* corners, Vector3* out, Face& outFace) const {
        if (next[0] != first[0] || next[2] != first[1] || next[1] >= count) return false;
        const Vector3 a = corners[0], c = corners[1], b = corners[2];
        Vector3 d = verts[next[1]];
        if (scaled) d = Vector3::Scale(d, scale);
        auto inside = [](float p, float q, float e, float f) {
            const float lo = e < f ? e : f, hi = e < f ? f : e;
            return p >= lo && p <= hi && q >= lo && q <= hi;
        };
        if (!(inside(b.x, d.x, a.x, c.x) && inside(b.y, d.y, a.y, c.y) &&
              inside(b.z, d.z, a.z, c.z)))
            return false;
        // Made as the call above makes it, to the sign of its zeros.
        Vector3 nrm = Vector3::Cross(d - a, c - a);
        if (!AxisNormal(nrm)) return false;
        out[0] = a;
        out[1] = d;
        out[2] = c;
        outFace = AxisCode(nrm, mirrored);
        return true;
    }
};

// The cells a triangle's bounds cover. Coordinates less the grid's origin are never negative,
// so truncation is the floor. Everything it reads is its own: stores through the float arrays
// could otherwise alias members and force reloads.
struct Binner {
    float inv, ox, oy, oz;
    int mx, my, mz, sx, sxy;

    Binner(Vector3 origin, float cell, int nx, int ny, int nz)
        : inv(1.0f / cell),
          ox(origin.x),
          oy(origin.y),
          oz(origin.z),
          mx(nx - 1),
          my(ny - 1),
          mz(nz - 1),
          sx(nx),
          sxy(nx * ny) {}

    template <class R>
    R Of(Vector3 a, Vector3 b, Vector3 c) const {
        R r;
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
    }
    uint32_t Index(int x, int y, int z) const {
        return static_cast<uint32_t>(z * sxy + y * sx + x);
    }
};

// The box around the points: four points at a time, their twelve coordinates in three
// vectors of running minima and maxima, so the comparisons neither wait on each other nor go
// one coordinate at a time.
void BoxOf(const std::vector<Vector3>& points, float& lx, float& ly, float& lz, float& hx,
           float& hy, float& hz) {
    using Lanes = float __attribute__((vector_size(16)));
    const float* f = &points[0].x;
    const size_t n = points.size() * 3;
    auto load = [](const float* p) {
        Lanes v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    float seed[12];
    for (int k = 0; k < 12; ++k) seed[k] = f[k % 3];
    Lanes lo[3] = {load(seed), load(seed + 4), load(seed + 8)};
    Lanes hi[3] = {lo[0], lo[1], lo[2]};
    size_t i = 0;
    for (; i + 12 <= n; i += 12) {
        for (int k = 0; k < 3; ++k) {
            const Lanes v = load(f + i + 4 * k);
            lo[k] = v < lo[k] ? v : lo[k];
            hi[k] = v > hi[k] ? v : hi[k];
        }
    }
    float l[12], h[12];
    std::memcpy(l, lo, sizeof l);
    std::memcpy(h, hi, sizeof h);
    for (; i < n; ++i) {
        const size_t k = i % 3;
        l[k] = f[i] < l[k] ? f[i] : l[k];
        h[k] = f[i] > h[k] ? f[i] : h[k];
    }
    for (int k = 3; k < 12; ++k) {
        l[k % 3] = l[k] < l[k % 3] ? l[k] : l[k % 3];
        h[k % 3] = h[k] > h[k % 3] ? h[k] : h[k % 3];
    }
    lx = l[0], ly = l[1], lz = l[2];
    hx = h[0], hy = h[1], hz = h[2];
}

// Scratch of Patch, kept between calls so that it allocates only while meshes grow.
struct PatchScratch {
    std::vector<Vector3> corners;
    std::vector<GridMesh::Packed> packed;
    std::vector<Vector3> spilled;  // of the new triangles that do not pack
    std::vector<Face> faces;
    std::vector<uint32_t> kept;                // the mesh triangles of the new ones kept
    std::vector<uint32_t> added, fill, slots;  // the new triangles by cell
    std::vector<uint32_t> start;               // the new buckets
    std::vector<uint16_t> narrow;
    std::vector<uint32_t> wide;
    std::vector<uint8_t> touched;  // the cells of replaced or new triangles
};
thread_local PatchScratch g_patch;
// Scratch of Build: each triangle's only cell, or kSpans.
thread_local std::vector<uint32_t> g_home;
// Scratch of Build: the cooked corners.
thread_local std::vector<Vector3> g_corners;
thread_local std::vector<GridMesh::Half> g_halves;

}  // namespace

bool GridMesh::Measure(const std::vector<Vector3>& vertices, size_t count, Vector3 scale,
                       Layout& out) {
    if (count == 0 || vertices.empty()) return false;
    // The grid is laid over the bounds of the vertices, so that each triangle can be bucketed
    // as soon as it is read.
    float lx, ly, lz, hx, hy, hz;
    BoxOf(vertices, lx, ly, lz, hx, hy, hz);
    MeasureBox({lx, ly, lz}, {hx, hy, hz}, count, scale, out);
    return true;
}

void GridMesh::MeasureBox(Vector3 lo, Vector3 hi, size_t count, Vector3 scale, Layout& out) {
    Layout g;
    g.lo = {std::min(lo.x * scale.x, hi.x * scale.x), std::min(lo.y * scale.y, hi.y * scale.y),
            std::min(lo.z * scale.z, hi.z * scale.z)};
    g.hi = {std::max(lo.x * scale.x, hi.x * scale.x), std::max(lo.y * scale.y, hi.y * scale.y),
            std::max(lo.z * scale.z, hi.z * scale.z)};
    Vector3 ext = g.hi - g.lo;
    float volume = std::max(ext.x, 1.0f) * std::max(ext.y, 1.0f) * std::max(ext.z, 1.0f);
    g.cell =
        std::clamp(std::ceil(std::cbrt(volume / static_cast<float>(count))), kMinCell, kMaxCell);
    g.origin = {std::floor(g.lo.x), std::floor(g.lo.y), std::floor(g.lo.z)};
    auto cellsAlong = [&](float extent) {
        return static_cast<int>(std::floor(extent / g.cell)) + 1;
    };
    for (;;) {
        g.nx = cellsAlong(g.hi.x - g.origin.x);
        g.ny = cellsAlong(g.hi.y - g.origin.y);
        g.nz = cellsAlong(g.hi.z - g.origin.z);
        size_t cells =
            static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny) * static_cast<size_t>(g.nz);
        if (cells <= kCellsPerTriangle * count + 64 || g.cell >= kMaxCell * 64.0f) break;
        g.cell *= 2.0f;
    }
    out = g;
}

const std::array<Vector3, 64> GridMesh::kAxisNormals = AxisNormalTable();

// Each triangle's corners as three vectors of four lanes (the fourth lane is the next number,
// and does not count), without branches, as every triangle of a cook goes through it. Added to
// 1.5 x 2^17, a number below 2^16 in size lands on a float of that binade, where floats are
// 1/64th apart: its own value when it is a whole number of 1/64ths, and that number read off
// the low bits. Subtracted again it gives back the number's bits exactly when it was one (a
// minus zero comes back a plus zero, so it does not pack). Anything larger reads off far out
// of reach, and the wrapping differences of such numbers cannot all land within reach.
void GridMesh::Pack(const Vector3* corners, size_t n, const Half* halves, Packed* out,
                    std::vector<Vector3>& spilled) {
    using Lanes = float __attribute__((vector_size(16)));
    using Units = uint32_t __attribute__((vector_size(16)));
    using Signed = int32_t __attribute__((vector_size(16)));
    constexpr float kSnap = 196608.0f;
    const Lanes snap = {kSnap, kSnap, kSnap, kSnap};
    const Units snapBits = Units{} + std::bit_cast<uint32_t>(kSnap);
    // The first corner within 16 bits, less the spilled mark; the steps within 8.
    const Signed firstLow = Signed{} - 32768, firstHigh = Signed{} + 32768;
    const Signed stepLow = Signed{} - 129, stepHigh = Signed{} + 128;
    const Signed counted = {-1, -1, -1, 0};
    auto units = [&](const float* f, Signed& bad) {
        Lanes v;
        std::memcpy(&v, f, sizeof v);
        const Lanes on = v + snap;
        bad |= std::bit_cast<Signed>(on - snap) != std::bit_cast<Signed>(v);
        return std::bit_cast<Units>(on) - snapBits;
    };
    auto step = [&](Units to, Units from, Signed& bad) {
        const Signed s = std::bit_cast<Signed>(to - from);
        bad |= (s <= stepLow) | (s >= stepHigh);
        return s;
    };
    // False, leaving p alone, when something is out of reach.
    // roomy: four bytes past p may be written (the next record's, written after it).
    auto write = [&](Signed bad, Signed first, Signed s1, Signed s2, Packed& p, bool roomy) {
        bad &= counted;
#if defined(__SSE2__)
        // Narrowed by the saturating packs (all is within reach by now): the first corner
        // in 16 bits, the steps in 8, laid out as the record lays them.
        if (_mm_movemask_ps(_mm_castsi128_ps(std::bit_cast<__m128i>(bad))) != 0) return false;
        const __m128i wide = std::bit_cast<__m128i>(first);
        const __m128i steps =
            _mm_packs_epi32(std::bit_cast<__m128i>(s1), std::bit_cast<__m128i>(s2));
        // x y z in 16 bits from byte 0; s1's x y z, a gap and s2's in 8 bits from byte 0 of b,
        // moved up to bytes 6 to 11.
        const __m128i a = _mm_packs_epi32(wide, wide);
        const __m128i b = _mm_packs_epi16(steps, steps);
        const __m128i record = _mm_or_si128(
            _mm_and_si128(a, _mm_set_epi32(0, 0, 0xffff, -1)),
            _mm_or_si128(_mm_and_si128(_mm_slli_si128(b, 6),
                                       _mm_set_epi32(0, 0xff, static_cast<int>(0xffff0000u), 0)),
                         _mm_and_si128(_mm_slli_si128(b, 5),
                                       _mm_set_epi32(0, static_cast<int>(0xffffff00u), 0, 0))));
        if (roomy) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&p), record);
        } else {
            unsigned char bytes[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), record);
            std::memcpy(&p, bytes, sizeof p);
        }
#else
        (void)roomy;
        if ((bad[0] | bad[1] | bad[2]) != 0) return false;
        p.x = static_cast<int16_t>(first[0]);
        p.y = static_cast<int16_t>(first[1]);
        p.z = static_cast<int16_t>(first[2]);
        for (int k = 0; k < 3; ++k) {
            p.d[k] = static_cast<Step>(s1[k]);
            p.d[3 + k] = static_cast<Step>(s2[k]);
        }
#endif
        return true;
    };
    // The last triangle packed, (a, c, b): a in units and the step to c.
    Units a{};
    Signed toC{};
    bool last = false;
    auto pack = [&](const float* f, size_t t, bool roomy) {
        Signed bad{};
        if (last && halves && halves[t] == Half::Second) {
            // (a, d, c): only d is new.
            const Signed toD = step(units(f + 3, bad), a, bad);
            if (write(bad, std::bit_cast<Signed>(a), toD, toC, out[t], roomy)) return;
        } else {
            const Units first = units(f, bad);
            const Signed s1 = step(units(f + 3, bad), first, bad);
            const Signed s2 = step(units(f + 6, bad), first, bad);
            const Signed signedFirst = std::bit_cast<Signed>(first);
            bad |= (signedFirst <= firstLow) | (signedFirst >= firstHigh);
            if (write(bad, signedFirst, s1, s2, out[t], roomy)) [[likely]] {
                a = first, toC = s1, last = true;
                return;
            }
        }
        last = false;
        Spill(out[t], spilled, corners + t * 3);
    };
    if (n == 0) return;
    for (size_t t = 0; t + 1 < n; ++t) pack(&corners[t * 3].x, t, true);
    // The fourth lane of the last one's third vector would lie past the end.
    float end[12] = {};
    std::memcpy(end, &corners[(n - 1) * 3].x, 9 * sizeof(float));
    pack(end, n - 1, false);
}

void GridMesh::Spill(Packed& p, std::vector<Vector3>& spilled, const Vector3* c) {
    p.x = kSpilled;
    const auto at = static_cast<uint32_t>(spilled.size() / 3);
    std::memcpy(p.d, &at, sizeof at);
    spilled.insert(spilled.end(), c, c + 3);
}

void GridMesh::Build(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles,
                     Vector3 scale) {
    cellStart_.clear();
    narrowTris_.clear();
    wideTris_.clear();
    wide_ = false;
    packed_.clear();
    spilled_.clear();
    faces_.clear();
    nx_ = ny_ = nz_ = 0;
    lo_ = hi_ = origin_ = Vector3::zero();
    scale_ = scale;
    mirrored_ = scale.x * scale.y * scale.z < 0.0f;
    source_.clear();
    size_t count = triangles.size() / 3;
    Layout g;
    if (!Measure(vertices, count, scale, g)) return;
    lo_ = g.lo, hi_ = g.hi, origin_ = g.origin, cell_ = g.cell;
    nx_ = g.nx, ny_ = g.ny, nz_ = g.nz;
    const size_t cells =
        static_cast<size_t>(nx_) * static_cast<size_t>(ny_) * static_cast<size_t>(nz_);
    const Binner bin(origin_, cell_, nx_, ny_, nz_);
    const TriangleCook cook(vertices, scale);

    // One pass: copy, normal, and count into the cells (a counting sort's first half). Most
    // triangles lie in one cell; it is remembered so the fill need not work it out again.
    g_corners.resize(count * 3);
    faces_.resize(count);
    g_home.resize(count);
    g_halves.resize(count);
    cellStart_.assign(cells + 1, 0);
    Vector3* corners = g_corners.data();
    Face* faces = faces_.data();
    uint32_t* home = g_home.data();
    Half* sides = g_halves.data();
    uint32_t* counts = cellStart_.data() + 1;
    const uint32_t* idx = triangles.data();
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        Vector3* c = corners + n * 3;
        if (!cook(idx + i * 3, c, faces[n])) {
            // From the first left out on, the grid's triangles are not the mesh's numbers.
            if (source_.empty())
                for (size_t t = 0; t < n; ++t) source_.push_back(static_cast<uint32_t>(t));
            continue;
        }
        Range r = bin.Of<Range>(c[0], c[1], c[2]);
        // A quad's second half, when it completes a rectangle, lies in the same cells.
        const bool twin =
            i + 1 < count && cook.Twin(idx + i * 3, idx + (i + 1) * 3, c, c + 3, faces[n + 1]);
        const uint32_t halves = twin ? 2 : 1;
        if (!source_.empty() || n != i) {
            source_.push_back(static_cast<uint32_t>(i));
            if (twin) source_.push_back(static_cast<uint32_t>(i + 1));
        }
        uint32_t where = kSpans;
        if (r.x0 == r.x1 && r.y0 == r.y1 && r.z0 == r.z1) {
            where = bin.Index(r.x0, r.y0, r.z0);
            counts[where] += halves;
        } else {
            for (int z = r.z0; z <= r.z1; ++z)
                for (int y = r.y0; y <= r.y1; ++y)
                    for (int x = r.x0; x <= r.x1; ++x) counts[bin.Index(x, y, z)] += halves;
        }
        home[n] = where;
        sides[n] = Half::First;
        if (twin) {
            home[n + 1] = where;
            sides[n + 1] = Half::Second;
        }
        n += halves;
        i += halves - 1;
    }
    faces_.resize(n);
    seen_.assign(n, Stamp{});
    stamp_ = Stamp{};
    if (n == 0) {
        nx_ = ny_ = nz_ = 0;
        cellStart_.clear();
        return;
    }

    uint32_t* start = cellStart_.data();
    for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
    wide_ = n > kNarrowTriangles;
    auto fill = [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        list.resize(start[cells]);
        T* slots = list.data();
        // The starts serve as write positions, which leaves each at the next cell's start.
        for (size_t t = 0; t < n; ++t) {
            if (home[t] != kSpans) {
                slots[start[home[t]]++] = static_cast<T>(t);
                continue;
            }
            Range r = bin.Of<Range>(corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2]);
            for (int z = r.z0; z <= r.z1; ++z)
                for (int y = r.y0; y <= r.y1; ++y)
                    for (int x = r.x0; x <= r.x1; ++x)
                        slots[start[bin.Index(x, y, z)]++] = static_cast<T>(t);
        }
    };
    if (wide_)
        fill(wideTris_);
    else
        fill(narrowTris_);
    for (size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    packed_.resize(n);
    Pack(corners, n, g_halves.data(), packed_.data(), spilled_);
    // A mesh of which most triangles spill (off the lattice, or too far out, or too large)
    // keeps plain floats by triangle: no records, no look-up on the way to them.
    if (spilled_.size() / 3 * 2 > n) {
        spilled_.assign(corners, corners + n * 3);
        std::vector<Packed>().swap(packed_);
    } else if (spilled_.capacity() > spilled_.size() + spilled_.size() / 8 + 48) {
        spilled_.shrink_to_fit();
    }
}

bool GridMesh::Patch(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& triangles,
                     Vector3 scale, int first, int removed, int added, Vector3 lo, Vector3 hi) {
    if (nx_ == 0 || !SameVector(scale, scale_)) return false;
    if (first < 0 || removed < 0 || added < 0) return false;
    const size_t n = faces_.size(), count = triangles.size() / 3;
    const size_t f = static_cast<size_t>(first), r = static_cast<size_t>(removed),
                 a = static_cast<size_t>(added);
    if (count + r < a) return false;
    const size_t oldCount = count + r - a;  // the mesh's triangles before the change
    if (f + r > oldCount || (source_.empty() && n != oldCount)) return false;
    // The cells may grow or shrink in number, but not move or change their size: each kept
    // triangle keeps its cells, which only number differently.
    Layout g;
    if (lo.x <= hi.x && count > 0 && !vertices.empty())
        MeasureBox(lo, hi, count, scale, g);
    else if (!Measure(vertices, count, scale, g))
        return false;
    if (!SameVector(g.origin, origin_) || g.cell != cell_) return false;

    // The grid's triangles of the replaced run: the mesh's, less those Build left out.
    auto gridIndex = [&](size_t meshTriangle) {
        if (source_.empty()) return meshTriangle;
        return static_cast<size_t>(
            std::lower_bound(source_.begin(), source_.end(), static_cast<uint32_t>(meshTriangle)) -
            source_.begin());
    };
    const size_t gf = gridIndex(f), ge = gridIndex(f + r);
    if (ge > n) return false;

    // The new triangles first, so that nothing changes when the patch cannot be made.
    PatchScratch& s = g_patch;
    s.corners.resize(a * 3);
    s.faces.resize(a);
    s.kept.clear();
    const TriangleCook cook(vertices, scale);
    size_t ga = 0;
    for (size_t i = 0; i < a; ++i) {
        if (!cook(triangles.data() + (f + i) * 3, &s.corners[ga * 3], s.faces[ga])) continue;
        s.kept.push_back(static_cast<uint32_t>(f + i));
        ++ga;
    }
    s.corners.resize(ga * 3);
    s.faces.resize(ga);

    // The new triangles' cells, counted and then placed by cell (in triangle order within
    // one), as Build does for all of them.
    const Binner bin(g.origin, g.cell, g.nx, g.ny, g.nz);
    const size_t cells =
        static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny) * static_cast<size_t>(g.nz);
    s.added.assign(cells + 1, 0);
    uint32_t* addedStart = s.added.data();
    for (size_t i = 0; i < ga; ++i) {
        const Vector3* c = &s.corners[i * 3];
        Range q = bin.Of<Range>(c[0], c[1], c[2]);
        for (int z = q.z0; z <= q.z1; ++z)
            for (int y = q.y0; y <= q.y1; ++y)
                for (int x = q.x0; x <= q.x1; ++x) ++addedStart[bin.Index(x, y, z) + 1];
    }
    for (size_t c = 0; c < cells; ++c) addedStart[c + 1] += addedStart[c];
    s.slots.resize(addedStart[cells]);
    s.fill.assign(addedStart, addedStart + cells);
    for (size_t i = 0; i < ga; ++i) {
        const Vector3* c = &s.corners[i * 3];
        Range q = bin.Of<Range>(c[0], c[1], c[2]);
        for (int z = q.z0; z <= q.z1; ++z)
            for (int y = q.y0; y <= q.y1; ++y)
                for (int x = q.x0; x <= q.x1; ++x)
                    s.slots[s.fill[bin.Index(x, y, z)]++] = static_cast<uint32_t>(gf + i);
    }

    // Each cell's list stays in triangle order, as Build fills it: the earlier triangles, the
    // new ones, then the later ones renumbered; the replaced ones go. A cell past the old
    // grid's edge starts empty. Only the cells of the replaced and the new triangles need that
    // sorting out: the others are copied with their later triangles renumbered, runs of them
    // at a time while the cells keep their numbers.
    const uint32_t keepBelow = static_cast<uint32_t>(gf), dropBelow = static_cast<uint32_t>(ge);
    const uint32_t shift = static_cast<uint32_t>(ga) - static_cast<uint32_t>(ge - gf);
    s.touched.resize(cells);
    {
        uint8_t* mark = s.touched.data();
        for (size_t c = 0; c < cells; ++c) mark[c] = addedStart[c + 1] != addedStart[c];
    }
    for (size_t t = gf; t < ge; ++t) {
        Vector3 v[3];
        corners(static_cast<int>(t), v);
        Range q = bin.Of<Range>(v[0], v[1], v[2]);
        for (int z = q.z0; z <= q.z1; ++z)
            for (int y = q.y0; y <= q.y1; ++y)
                for (int x = q.x0; x <= q.x1; ++x) s.touched[bin.Index(x, y, z)] = 1;
    }
    s.start.resize(cells + 1);
    const uint32_t* oldStart = cellStart_.data();
    const uint32_t* slots = s.slots.data();
    const uint8_t* touched = s.touched.data();
    uint32_t* start = s.start.data();
    const size_t oldEntries = cellStart_[cellStart_.size() - 1];
    // The buckets from the old ones (of either width) into new ones (of the width the changed
    // triangle count takes).
    auto merge = [&](const auto* oldTris, auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        // Grown by a little, as the lists below (a plain resize would double it).
        const size_t most = oldEntries + s.slots.size();
        if (most > list.capacity()) list.reserve(most + most / 16);
        list.resize(most);
        T* out = list.data();
        uint32_t written = 0;
        auto copyRenumbered = [&](uint32_t from, uint32_t to) {
            T* o = out + written;
            const auto* in = oldTris + from;
            const uint32_t n = to - from;
            // Triangle numbers fit in 31 bits: compared signed, the loop goes four to an
            // instruction.
            const auto below = static_cast<int32_t>(dropBelow);
            for (uint32_t k = 0; k < n; ++k)
                o[k] = static_cast<T>(in[k] + (static_cast<int32_t>(in[k]) >= below ? shift : 0u));
            written += n;
        };
        auto mergeCell = [&](size_t c, uint32_t j, uint32_t end) {
            while (j < end && oldTris[j] < keepBelow) out[written++] = static_cast<T>(oldTris[j++]);
            for (uint32_t k = addedStart[c]; k < addedStart[c + 1]; ++k)
                out[written++] = static_cast<T>(slots[k]);
            for (; j < end; ++j)
                if (oldTris[j] >= dropBelow) out[written++] = static_cast<T>(oldTris[j] + shift);
        };
        if (g.nx == nx_ && g.ny == ny_ && g.nz == nz_) {
            for (size_t c = 0; c < cells;) {
                if (touched[c]) {
                    start[c] = written;
                    mergeCell(c, oldStart[c], oldStart[c + 1]);
                    ++c;
                    continue;
                }
                size_t e = c;  // a run of cells to copy as they are
                while (e < cells && !touched[e]) ++e;
                const uint32_t offset = written - oldStart[c];
                for (size_t k = c; k < e; ++k) start[k] = oldStart[k] + offset;
                copyRenumbered(oldStart[c], oldStart[e]);
                c = e;
            }
        } else {
            size_t c = 0;
            for (int z = 0; z < g.nz; ++z) {
                for (int y = 0; y < g.ny; ++y) {
                    for (int x = 0; x < g.nx; ++x, ++c) {
                        start[c] = written;
                        uint32_t j = 0, end = 0;
                        if (x < nx_ && y < ny_ && z < nz_) {
                            const int old = CellIndex(x, y, z);
                            j = oldStart[old], end = oldStart[old + 1];
                        }
                        if (touched[c])
                            mergeCell(c, j, end);
                        else
                            copyRenumbered(j, end);
                    }
                }
            }
        }
        s.start[cells] = written;
        list.resize(written);
    };
    const bool wide = n - (ge - gf) + ga > kNarrowTriangles;
    if (wide_ && wide)
        merge(wideTris_.data(), s.wide);
    else if (wide_)
        merge(wideTris_.data(), s.narrow);
    else if (wide)
        merge(narrowTris_.data(), s.wide);
    else
        merge(narrowTris_.data(), s.narrow);
    cellStart_.swap(s.start);
    // The old buckets stay as scratch for the next patch, unless they change their width.
    if (wide) {
        wideTris_.swap(s.wide);
        if (!wide_) std::vector<uint16_t>().swap(narrowTris_);
    } else {
        narrowTris_.swap(s.narrow);
        if (wide_) std::vector<uint32_t>().swap(wideTris_);
    }
    wide_ = wide;

    // A list grows by a little, not to twice its size as a plain insert would make it: a
    // collider is patched a few triangles at a time and should hold no more than it needs.
    auto splice = [](auto& list, size_t at, size_t gone, const auto& in) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        if (in.size() > gone) {
            const size_t grown = list.size() + in.size() - gone;
            if (grown > list.capacity()) list.reserve(grown + grown / 16);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at + gone), in.size() - gone,
                        T{});
        } else if (in.size() < gone)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at + in.size()),
                       list.begin() + static_cast<std::ptrdiff_t>(at + gone));
        std::copy(in.begin(), in.end(), list.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (packed_.empty()) {
        splice(spilled_, gf * 3, (ge - gf) * 3, s.corners);
    } else {
        s.packed.resize(ga);
        s.spilled.clear();
        if (ga > 0) Pack(s.corners.data(), ga, nullptr, s.packed.data(), s.spilled);
        size_t gone = 0;
        for (size_t t = gf; t < ge; ++t) gone += packed_[t].x == kSpilled;
        if (gone > 0 || !s.spilled.empty()) {
            // The spilled stay in triangle order: the new ones go after those of the triangles
            // before them, and the later ones move along.
            size_t at = spilled_.size() / 3;
            for (size_t t = gf; t < n; ++t)
                if (packed_[t].x == kSpilled) {
                    at = packed_[t].spill();
                    break;
                }
            for (Packed& p : s.packed)
                if (p.x == kSpilled) {
                    const auto k = static_cast<uint32_t>(p.spill() + at);
                    std::memcpy(p.d, &k, sizeof k);
                }
            const auto moved = static_cast<uint32_t>(s.spilled.size() / 3 - gone);
            for (size_t t = ge; t < n; ++t)
                if (packed_[t].x == kSpilled) {
                    const auto k = static_cast<uint32_t>(packed_[t].spill() + moved);
                    std::memcpy(packed_[t].d, &k, sizeof k);
                }
            splice(spilled_, at * 3, gone * 3, s.spilled);
        }
        splice(packed_, gf, ge - gf, s.packed);
    }
    splice(faces_, gf, ge - gf, s.faces);
    // Which mesh triangle each grid triangle is, when some are left out.
    const size_t kept = faces_.size();
    if (kept == count) {
        source_.clear();
    } else {
        if (source_.empty()) {
            source_.resize(n);
            for (size_t t = 0; t < n; ++t) source_[t] = static_cast<uint32_t>(t);
        }
        const uint32_t meshShift = static_cast<uint32_t>(a) - static_cast<uint32_t>(r);
        for (size_t t = ge; t < source_.size(); ++t) source_[t] += meshShift;
        splice(source_, gf, ge - gf, s.kept);
    }
    lo_ = g.lo, hi_ = g.hi;
    nx_ = g.nx, ny_ = g.ny, nz_ = g.nz;
    seen_.assign(kept, Stamp{});
    stamp_ = Stamp{};
    return true;
}

size_t GridMesh::bytes() const {
    return packed_.capacity() * sizeof(Packed) + spilled_.capacity() * sizeof(Vector3) +
           faces_.capacity() * sizeof(Face) + seen_.capacity() * sizeof(Stamp) +
           narrowTris_.capacity() * sizeof(uint16_t) +
           (cellStart_.capacity() + wideTris_.capacity() + source_.capacity()) * sizeof(uint32_t);
}

GridMesh::Stamp GridMesh::NextStamp() const {
    stamp_ = static_cast<Stamp>(static_cast<uint8_t>(stamp_) + 1);
    if (stamp_ == Stamp{}) {  // every 255 queries
        std::fill(seen_.begin(), seen_.end(), Stamp{});
        stamp_ = Stamp{1};
    }
    return stamp_;
}

Vector3 GridMesh::SlantedNormal(int t) const {
    Vector3 c[3];
    corners(t, c);
    Vector3 n;
    SlantedUnitNormal(c[0], c[1], c[2], mirrored_, n);
    return n;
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
    if (Vector3::Dot(d, normal(t)) >= 0.0f) return false;
    Vector3 v[3];
    corners(t, v);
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

    const Stamp stamp = NextStamp();
    float best = maxDistance;
    int bestTri = -1;
    auto scan = [&](const auto* tris, int c) {
        for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const uint32_t t = tris[k];
            if (seen_[t] == stamp) continue;
            seen_[t] = stamp;
            float th;
            if (HitTriangle(static_cast<int>(t), origin, dir, best, th) &&
                (bestTri < 0 || th < best)) {
                best = th;
                bestTri = static_cast<int>(t);
            }
        }
    };
    for (;;) {
        const int c = CellIndex(cell[0], cell[1], cell[2]);
        if (wide_)
            scan(wideTris_.data(), c);
        else
            scan(narrowTris_.data(), c);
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

    const Vector3 n = normal(bestTri);
    Vector3 c[3];
    corners(bestTri, c);
    const Vector3& a = c[0];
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
