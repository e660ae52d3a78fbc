#include "platform/render/Mesh.h"

#include <atomic>

namespace by {

namespace {
std::atomic<uint64_t> g_meshClock{0};
}

// Versions come from one clock, so a replaced mesh never repeats an old version number.
void Mesh::Changed() {
    version_ = ++g_meshClock;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Changed();
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outward.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (auto& n : normals_) n = n.normalized();
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        Changed();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
    Changed();
}

}  // namespace by
