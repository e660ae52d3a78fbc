// Models the shaped blocks (chair, table, fence, books) as boxes and writes them to
// assets/models/*.obj in the game's frame: left-handed with z up, the footprint centred on
// the origin inside -0.5 ... 0.5, faces clockwise seen from outside, texture coordinates
// straight into the block atlas.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "WorldArtLayout.h"

namespace {

using by::art::CellPos;

struct V3 {
    float x, y, z;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}

struct Box {
    V3 lo, hi;
    CellPos side, top;  // atlas cells of the four sides and of the top and bottom
};

class ObjWriter {
  public:
    // One box face: corner c, edges u and v with u x v pointing out of the box, so the
    // polygon c, c + u, c + u + v, c + v turns clockwise seen from outside (left-handed). The
    // texture takes a part of the cell as large as the face, so grain keeps its scale.
    void Face(V3 c, V3 u, V3 v, float uLen, float vLen, CellPos cell) {
        const float a = 1.0f / by::art::kAtlasCells, e = 0.002f;
        float u0 = cell.col * a + e, v0 = cell.row * a + e;
        float du = (a - 2 * e) * uLen, dv = (a - 2 * e) * vLen;
        int first = static_cast<int>(positions_.size()) + 1;
        positions_.insert(positions_.end(), {c, c + u, c + u + v, c + v});
        coords_.insert(coords_.end(), {{u0, v0}, {u0 + du, v0}, {u0 + du, v0 + dv}, {u0, v0 + dv}});
        faces_.push_back(first);
    }

    void Add(const Box& b) {
        float sx = b.hi.x - b.lo.x, sy = b.hi.y - b.lo.y, sz = b.hi.z - b.lo.z;
        V3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
        V3 lo = b.lo, hi = b.hi;
        // Sides keep the texture upright: v runs along z.
        Face({hi.x, lo.y, lo.z}, Y * sy, Z * sz, sy, sz, b.side);   // +x
        Face({lo.x, hi.y, lo.z}, Y * -sy, Z * sz, sy, sz, b.side);  // -x
        Face({hi.x, hi.y, lo.z}, X * -sx, Z * sz, sx, sz, b.side);  // +y
        Face({lo.x, lo.y, lo.z}, X * sx, Z * sz, sx, sz, b.side);   // -y
        Face({lo.x, lo.y, hi.z}, X * sx, Y * sy, sx, sy, b.top);    // +z, the top
        Face({lo.x, lo.y, lo.z}, Y * sy, X * sx, sy, sx, b.top);    // -z, the bottom
    }

    bool Write(const std::string& path, const std::string& title) const {
        std::ofstream out(path, std::ios::binary);
        out << "# " << title << ": made by tools/make_shape_models.cpp\n";
        for (const V3& p : positions_) out << "v " << p.x << " " << p.y << " " << p.z << "\n";
        for (const auto& t : coords_) out << "vt " << t[0] << " " << t[1] << "\n";
        for (int f : faces_) {
            out << "f";
            for (int i = 0; i < 4; ++i) out << " " << f + i << "/" << f + i;
            out << "\n";
        }
        return static_cast<bool>(out);
    }

  private:
    std::vector<V3> positions_;
    std::vector<std::array<float, 2>> coords_;
    std::vector<int> faces_;
};

std::vector<Box> Chair() {
    const CellPos wood = by::art::kFurnitureWood, cushion = by::art::kCushion;
    std::vector<Box> parts;
    for (float x : {-0.35f, 0.25f})
        for (float y : {-0.35f, 0.25f})
            parts.push_back({{x, y, 0.0f}, {x + 0.1f, y + 0.1f, 0.45f}, wood, wood});
    parts.push_back({{-0.37f, -0.37f, 0.45f}, {0.37f, 0.37f, 0.55f}, wood, cushion});  // seat
    // The back stands on the +y side: two posts and two rails.
    parts.push_back({{-0.35f, 0.25f, 0.55f}, {-0.25f, 0.35f, 1.0f}, wood, wood});
    parts.push_back({{0.25f, 0.25f, 0.55f}, {0.35f, 0.35f, 1.0f}, wood, wood});
    parts.push_back({{-0.25f, 0.27f, 0.7f}, {0.25f, 0.33f, 0.78f}, wood, wood});
    parts.push_back({{-0.25f, 0.27f, 0.88f}, {0.25f, 0.33f, 0.97f}, wood, wood});
    return parts;
}

std::vector<Box> Table() {
    const CellPos wood = by::art::kFurnitureWood;
    std::vector<Box> parts;
    for (float x : {-0.45f, 0.35f})
        for (float y : {-0.45f, 0.35f})
            parts.push_back({{x, y, 0.0f}, {x + 0.1f, y + 0.1f, 0.85f}, wood, wood});
    parts.push_back({{-0.5f, -0.5f, 0.85f}, {0.5f, 0.5f, 0.95f}, wood, wood});
    return parts;
}

// Rails run along x across the whole cell, so fences in a row meet.
std::vector<Box> Fence() {
    const CellPos wood = by::art::kFenceWood;
    return {
        {{-0.1f, -0.1f, 0.0f}, {0.1f, 0.1f, 1.0f}, wood, wood},
        {{-0.5f, -0.05f, 0.3f}, {0.5f, 0.05f, 0.42f}, wood, wood},
        {{-0.5f, -0.05f, 0.7f}, {0.5f, 0.05f, 0.82f}, wood, wood},
    };
}

// A full bookcase: books hide the faces of neighbouring cubes, so it fills its cell.
std::vector<Box> Books() {
    return {{{-0.5f, -0.5f, 0.0f},
             {0.5f, 0.5f, 1.0f},
             by::art::kBookshelfSide,
             by::art::kBookshelfTop}};
}

}  // namespace

int main() {
    const std::string dir = std::string(BLOCKYARD_ASSETS_DIR) + "/models/";
    struct Model {
        const char* name;
        std::vector<Box> parts;
    };
    for (const Model& m : {Model{"chair", Chair()}, Model{"table", Table()},
                           Model{"fence", Fence()}, Model{"books", Books()}}) {
        ObjWriter obj;
        for (const Box& b : m.parts) obj.Add(b);
        if (!obj.Write(dir + m.name + ".obj", m.name)) {
            std::fprintf(stderr, "cannot write %s%s.obj\n", dir.c_str(), m.name);
            return 1;
        }
    }
    std::printf("shaped-block models written to %s\n", dir.c_str());
    return 0;
}
