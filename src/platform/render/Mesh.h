#pragma once
#include <cstdint>
#include <memory>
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
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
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
    // Empties the mesh (vertices, uv, colours, normals, triangles).
    void Clear();

    // Area-weighted normals per vertex from the triangles. Faces that share no vertices
    // (separate vertices per quad) come out flat.
    void RecalculateNormals();
    void RecalculateBounds();

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    bool empty() const { return triangles_.empty(); }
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
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace by
