#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace by {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    // The box between two corners, lo at or below hi on every axis.
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// Area-weighted normals per vertex from the triangles (clockwise front faces), each
// normalised; triangles naming a missing vertex count for nothing. Faces that share no
// vertices (separate vertices per quad) come out flat.
std::vector<Vector3> AreaWeightedNormals(std::span<const Vector3> vertices,
                                         std::span<const uint32_t> triangles);

// How a mesh was made from another by putting new vertices and triangle indices in place of a
// run of the other's (Mesh::Splice). Versions are unique to one state of one mesh, so a copy
// made from the other's state at fromVersion (a collider's) can be brought up to date by the
// same replacement.
struct MeshSplice {
    uint64_t fromVersion = 0;  // 0: not made by a splice
    int firstVertex = 0, removedVertices = 0, addedVertices = 0;
    int firstIndex = 0, removedIndices = 0, addedIndices = 0;
    Vector3 lo, hi;  // the corners of the box of all the new mesh's vertices, exactly
};

// The vertices (positions, uvs, normals) and triangle indices a splice puts in; the indices
// count from the start of the whole new mesh.
struct MeshRun {
    std::span<const Vector3> vertices;
    std::span<const Vector2> uv;
    std::span<const Vector3> normals;
    std::span<const uint32_t> triangles;
};

// Triangle mesh data on the CPU: positions, texture coordinates (v grows upward), optional
// vertex colours, 32-bit triangle indices wound clockwise seen from the front, normals and
// bounds. Drawing and collision code copies it to where it needs it whenever version()
// changes.
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}

    std::string name;

    // False for a mesh whose lists its owner can make again when they are needed (a chunk's,
    // from its cells): once what draws it holds this version in video memory, the lists go
    // (ReleaseLists). Nothing is then kept on the CPU that the video copy already holds.
    bool keepOnCpu = true;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }

    void SetVertices(std::vector<Vector3> v) {
        vertices_ = std::move(v);
        Changed();
    }
    void SetUV(std::vector<Vector2> uv) {
        uv_ = std::move(uv);
        Changed();
    }
    void SetNormals(std::vector<Vector3> n) {
        normals_ = std::move(n);
        Changed();
    }
    void SetColors(std::vector<Color> c) {
        colors_ = std::move(c);
        Changed();
    }
    void SetTriangles(std::vector<uint32_t> t) {
        triangles_ = std::move(t);
        Changed();
    }
    void SetBounds(const Bounds& b) {
        bounds_ = b;
        Changed();
    }

    // A new mesh (named like this one) holding this one's lists with the vertices from
    // firstVertex (removedVertices of them) and the triangle indices from firstIndex
    // (removedIndices of them) replaced by the run's, and the indices after them moved with
    // the vertices they point at. lo and hi are the corners of the box of all its vertices,
    // exactly (lo above hi for none): its bounds, and what collision cooks from. The lists
    // move rather than copy: this mesh is left empty. Null when the lists cannot be spliced
    // (vertex colours, uvs not one per vertex, normals neither one per vertex nor left out of
    // both this mesh and the run, a range past the end, or a run whose lists differ in
    // length).
    MeshPtr Splice(int firstVertex, int removedVertices, int firstIndex, int removedIndices,
                   const MeshRun& run, Vector3 lo, Vector3 hi);
    // Frees the lists, keeping the version, the bounds and the counts of vertices and
    // triangles: what drawing an uploaded copy and placing a collider need. Setting any list
    // afterwards makes a mesh with lists again. A released mesh cannot be spliced.
    void ReleaseLists();
    bool listsReleased() const { return released_; }
    // How this mesh was made, when by Splice and not changed since.
    const MeshSplice& splice() const { return splice_; }
    // Empties the mesh (vertices, uv, colours, normals, triangles).
    void Clear();

    // Area-weighted normals per vertex from the triangles. Faces that share no vertices
    // (separate vertices per quad) come out flat.
    void RecalculateNormals();
    void RecalculateBounds();

    int vertexCount() const {
        return released_ ? releasedVertices_ : static_cast<int>(vertices_.size());
    }
    int triangleCount() const {
        return released_ ? releasedTriangles_ : static_cast<int>(triangles_.size() / 3);
    }
    bool empty() const { return released_ ? releasedTriangles_ == 0 : triangles_.empty(); }
    uint64_t version() const { return version_; }

  private:
    void Changed();

    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 0;
    MeshSplice splice_;
    bool released_ = false;
    int releasedVertices_ = 0, releasedTriangles_ = 0;
};

}  // namespace by
