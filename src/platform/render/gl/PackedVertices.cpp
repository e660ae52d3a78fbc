#include "platform/render/gl/PackedVertices.h"

#include <cmath>
#include <cstring>

#include "platform/render/AtlasCell.h"

namespace by::gl {

namespace {

constexpr int16_t kLowered = 8;
constexpr int kNoFace = -1;      // a vertex no triangle names
constexpr int kSlanted = -2;     // facing no single axis
constexpr int kDegenerate = -3;  // a triangle of no area

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The half-cell count of a coordinate, when decoding it gives the same float.
bool Halves(float f, int16_t& out) {
    const float h = std::nearbyint(f * 2.0f);
    if (!(h >= -32768.0f && h <= 32767.0f)) return false;
    const float back = h * 0.5f;
    if (!SameFloat(back, f) && !(back == 0.0f && f == 0.0f)) return false;
    out = static_cast<int16_t>(h);
    return true;
}

// The face of an axis normal (kFaceNormals' order in the vertex stages), or kSlanted.
int FaceOf(Vector3 n) {
    const Vector3 faces[6] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int f = 0; f < 6; ++f)
        if (n.x == faces[f].x && n.y == faces[f].y && n.z == faces[f].z) return f;
    return kSlanted;
}

// The face a triangle's clockwise front looks along. Its area-weighted normal has exactly one
// component that is not zero when it lies in a plane across an axis, and then every vertex
// whose triangles all share that face normalises to exactly the axis.
int TriangleFace(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const int along = (n.x != 0.0f) + (n.y != 0.0f) + (n.z != 0.0f);
    if (along == 0) return kDegenerate;
    if (along > 1) return kSlanted;
    const float length = std::fabs(n.x + n.y + n.z);
    if (length <= 1e-5f) return kSlanted;  // might normalise to nothing with its neighbours
    if (n.z != 0.0f) return n.z < 0.0f ? 0 : 1;
    if (n.y != 0.0f) return n.y > 0.0f ? 2 : 3;
    return n.x > 0.0f ? 4 : 5;
}

// Each vertex's face from the triangles that name it, kSlanted where they disagree or face no
// axis. A vertex no triangle names is never drawn, so any face does for it.
std::vector<int8_t> FacesFromTriangles(const Mesh& m) {
    const auto& pos = m.vertices();
    const auto& t = m.triangles();
    std::vector<int8_t> faces(pos.size(), static_cast<int8_t>(kNoFace));
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
        if (a >= pos.size() || b >= pos.size() || c >= pos.size()) continue;
        const int face = TriangleFace(pos[a], pos[b], pos[c]);
        if (face == kDegenerate) continue;  // adds nothing to its vertices' normals
        for (uint32_t k : {a, b, c}) {
            int8_t& f = faces[k];
            if (f == kNoFace)
                f = static_cast<int8_t>(face);
            else if (f != face)
                f = static_cast<int8_t>(kSlanted);
        }
    }
    for (int8_t& f : faces)
        if (f == kNoFace) f = 0;
    return faces;
}

// The position in half cells and the face with the water flag, or false off the grid.
bool PackPosition(Vector3 p, int face, AtlasVertex& out) {
    if (face < 0 || !Halves(p.x, out.x) || !Halves(p.z, out.z)) return false;
    out.w = static_cast<int16_t>(face);
    if (Halves(p.y, out.y)) return true;
    // A water surface: its cell's floor plus nine tenths, added as the mesher adds it.
    const float cell = std::floor(p.y);
    const float lowered = cell + 0.9f;
    if (!SameFloat(lowered, p.y) || !Halves(cell, out.y)) return false;
    out.w = static_cast<int16_t>(out.w | kLowered);
    return true;
}

// The atlas's cell size from the first quad: its corners lie a cell less two insets apart
// along u (or v). Only a guess; every vertex is checked against it.
float GuessCellSize(const std::vector<Vector2>& uv) {
    float lo[2] = {uv[0].x, uv[0].y}, hi[2] = {uv[0].x, uv[0].y};
    for (size_t i = 1; i < uv.size() && i < 4; ++i) {
        lo[0] = std::fmin(lo[0], uv[i].x), hi[0] = std::fmax(hi[0], uv[i].x);
        lo[1] = std::fmin(lo[1], uv[i].y), hi[1] = std::fmax(hi[1], uv[i].y);
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float span = hi[axis] - lo[axis];
        if (!(span > 0.0f)) continue;
        const float cells = std::nearbyint(1.0f / (span + 2.0f * kAtlasInset));
        if (cells >= 1.0f && cells <= 65536.0f) return 1.0f / cells;
    }
    return 0.0f;
}

// The cell and end (1 the high one) whose coordinate is exactly t.
bool AtlasEnd(float t, float cellSize, int& cell, int& high) {
    const float low = std::nearbyint((t - kAtlasInset) / cellSize);
    if (low >= 0.0f && low < kAtlasCells &&
        SameFloat(AtlasLow(cellSize, static_cast<int>(low)), t)) {
        cell = static_cast<int>(low), high = 0;
        return true;
    }
    const float upper = std::nearbyint((t + kAtlasInset) / cellSize - 1.0f);
    if (upper >= 0.0f && upper < kAtlasCells &&
        SameFloat(AtlasHigh(cellSize, static_cast<int>(upper)), t)) {
        cell = static_cast<int>(upper), high = 1;
        return true;
    }
    return false;
}

bool PackAtlas(Vector2 uv, float cellSize, AtlasVertex& v) {
    int column = 0, row = 0, highU = 0, highV = 0;
    if (!AtlasEnd(uv.x, cellSize, column, highU) || !AtlasEnd(uv.y, cellSize, row, highV))
        return false;
    const unsigned bits = static_cast<unsigned>(v.w) | highU << 4 | highV << 5 |
                          static_cast<unsigned>(column) << 6 | static_cast<unsigned>(row) << 11;
    v.w = static_cast<int16_t>(static_cast<uint16_t>(bits));
    return true;
}

}  // namespace

VertexForm PackVertices(const Mesh& m, PackedMesh* out) {
    const auto& pos = m.vertices();
    const auto& nor = m.normals();
    const auto& uv = m.uv();
    const size_t n = pos.size();
    if (!m.colors().empty() || uv.size() != n || n == 0) return VertexForm::Floats;
    if (!nor.empty() && nor.size() != n) return VertexForm::Floats;

    std::vector<int8_t> faces;
    if (nor.empty()) faces = FacesFromTriangles(m);
    std::vector<AtlasVertex> grid(n);
    for (size_t i = 0; i < n; ++i) {
        const int face = nor.empty() ? faces[i] : FaceOf(nor[i]);
        if (!PackPosition(pos[i], face, grid[i])) return VertexForm::Floats;
    }

    const float cellSize = GuessCellSize(uv);
    bool atlas = cellSize > 0.0f;
    for (size_t i = 0; i < n && atlas; ++i) {
        AtlasVertex v = grid[i];
        atlas = PackAtlas(uv[i], cellSize, v);
        grid[i] = v;
    }
    const VertexForm form = atlas ? VertexForm::Atlas : VertexForm::Packed;
    if (!out) return form;
    out->form = form;
    out->cellSize = atlas ? cellSize : 0.0f;
    out->packed.clear();
    out->atlas.clear();
    if (atlas) {
        out->atlas = std::move(grid);
        return form;
    }
    // The atlas bits stay out of w: an atlas that failed part way left some in.
    out->packed.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int16_t w = static_cast<int16_t>(grid[i].w & 15);
        out->packed[i] = {grid[i].x, grid[i].y, grid[i].z, w, uv[i].x, uv[i].y};
    }
    return form;
}

size_t VertexBytes(VertexForm form, bool colored) {
    switch (form) {
        case VertexForm::Atlas:
            return sizeof(AtlasVertex);
        case VertexForm::Packed:
            return sizeof(PackedVertex);
        case VertexForm::Floats:
            break;
    }
    return static_cast<size_t>(colored ? kFloatsPerColoredVertex : kFloatsPerVertex) *
           sizeof(float);
}

bool FollowsQuadPattern(const Mesh& m) {
    const auto& t = m.triangles();
    const size_t vertices = static_cast<size_t>(m.vertexCount());
    if (vertices == 0 || vertices % 4 != 0 || t.size() != vertices / 4 * 6) return false;
    for (size_t q = 0; q < vertices / 4; ++q) {
        const uint32_t n = static_cast<uint32_t>(q * 4);
        const uint32_t* k = &t[q * 6];
        if (k[0] != n || k[1] != n + 2 || k[2] != n + 1 || k[3] != n || k[4] != n + 3 ||
            k[5] != n + 2)
            return false;
    }
    return true;
}

}  // namespace by::gl
