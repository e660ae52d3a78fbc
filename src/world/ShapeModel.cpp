/*
 * Turns model text into a mesh in one pass over its lines. LoadShapeModel fetches an asset's text
 * and hands it to ParseShapeModel, which gathers positions and coordinates as they appear and has
 * ParseCorner check each face corner against those read so far. So "v" and "vt" lines must come
 * before the faces that use them. A malformed "v", "vt" or "f" line ends the parse with a null
 * mesh.
 */
#include "world/ShapeModel.h"

#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"

namespace by {

namespace {

// "7/3" into the 0-based position and coordinate indices.
bool ParseCorner(const std::string& word, size_t positions, size_t coords,
                 std::pair<size_t, size_t>& out) {
    size_t slash = word.find('/');
    if (slash == std::string::npos) return false;
    try {
        // stol stops at the first character that is no digit, so "7/3/2" gives 7 and 3 and the
        // third part is ignored. "7/" leaves an empty string, which throws and is refused below.
        long v = std::stol(word.substr(0, slash));
        long t = std::stol(word.substr(slash + 1));
        // Indices count from 1. Without the lower bound a 0 would pass the size check and wrap to
        // a huge index at the subtraction.
        if (v < 1 || t < 1 || static_cast<size_t>(v) > positions || static_cast<size_t>(t) > coords)
            return false;
        out = {static_cast<size_t>(v - 1), static_cast<size_t>(t - 1)};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

MeshPtr ParseShapeModel(const std::string& text, const std::string& name) {
    std::vector<Vector3> positions;
    std::vector<Vector2> coords;
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> tris;
    std::map<std::pair<size_t, size_t>, uint32_t> made;

    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&]() -> MeshPtr {
        Debug::Log("model parse error: " + name + " line " + std::to_string(lineNumber));
        return nullptr;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        // Blank lines and comments stop here; a kind the chain below doesn't name is skipped
        // without an error.
        if (!(in >> kind) || kind[0] == '#') continue;
        if (kind == "v") {
            Vector3 p;
            if (!(in >> p.x >> p.y >> p.z)) return fail();
            positions.push_back(p);
        } else if (kind == "vt") {
            Vector2 t;
            if (!(in >> t.x >> t.y)) return fail();
            coords.push_back(t);
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            std::string word;
            while (in >> word) {
                std::pair<size_t, size_t> corner;
                if (!ParseCorner(word, positions.size(), coords.size(), corner)) return fail();
                // The next free vertex index is offered, but a pair seen before keeps its old one.
                // Faces "1/1 2/2 3/3" and "1/1 3/3 4/4" give 0 1 2 and 0 2 3, four vertices in
                // all.
                auto [it, fresh] = made.try_emplace(corner, static_cast<uint32_t>(verts.size()));
                if (fresh) {
                    verts.push_back(positions[corner.first]);
                    uvs.push_back(coords[corner.second]);
                }
                polygon.push_back(it->second);
            }
            if (polygon.size() < 3) return fail();
            // A fan from the first corner keeps the polygon's winding: corners a b c d become a b
            // c and a c d. It covers the polygon properly only when that is convex.
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
                tris.insert(tris.end(), {polygon[0], polygon[i], polygon[i + 1]});
        }
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(verts));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

MeshPtr LoadShapeModel(const std::string& asset) {
    auto text = Assets::ReadText(asset);
    if (!text) {
        Debug::Log("model missing: " + asset);
        return nullptr;
    }
    return ParseShapeModel(*text, asset);
}

}  // namespace by
