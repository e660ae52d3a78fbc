/*
 * Holds a mesh's lists on the CPU and gives each edit a fresh version, so whoever keeps a copy can
 * tell by the number that it is stale. Edits end in Changed(), which also drops the splice record
 * and the released state; ReleaseLists leaves the version alone, since copies already taken still
 * match. Splice moves the lists into a new mesh, replaces one run in each and records the
 * replacement for holders of the old state.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace by {

namespace {
std::atomic<uint64_t> g_meshClock{0};
}

// Versions come from one clock, so a replaced mesh never repeats an old version number.
void Mesh::Changed() {
    // The first number handed out is 1, so 0 stays the version of a mesh never changed.
    version_ = ++g_meshClock;
    splice_ = {};
    released_ = false;
}

namespace {

template <class T>
void SpliceList(std::vector<T>& list, size_t first, size_t removed, std::span<const T> added) {
    // Only the difference in length is inserted or erased, then the run is written over the gap.
    // With first 4, removed 2 and five added, three slots open at 6 and the copy fills 4 to 8. The
    // removed range must lie inside the list.
    if (added.size() > removed)
        list.insert(list.begin() + static_cast<ptrdiff_t>(first + removed), added.size() - removed,
                    T{});
    else if (added.size() < removed)
        list.erase(list.begin() + static_cast<ptrdiff_t>(first + added.size()),
                   list.begin() + static_cast<ptrdiff_t>(first + removed));
    std::copy(added.begin(), added.end(), list.begin() + static_cast<ptrdiff_t>(first));
}

}  // namespace

MeshPtr Mesh::Splice(int firstVertex, int removedVertices, int firstIndex, int removedIndices,
                     const MeshRun& run, Vector3 lo, Vector3 hi) {
    if (released_) return nullptr;
    const size_t nv = vertices_.size(), ni = triangles_.size();
    const size_t addedVertices = run.vertices.size();
    // Normals one per vertex on both sides, or none on either (flat faces that what draws the
    // mesh works out from their corners).
    const bool normals = normals_.size() == nv && run.normals.size() == addedVertices;
    const bool noNormals = normals_.empty() && run.normals.empty();
    // All refusals come before anything is moved, so a null result leaves this mesh as it was.
    if (!colors_.empty() || uv_.size() != nv || !(normals || noNormals)) return nullptr;
    if (run.uv.size() != addedVertices) return nullptr;
    if (firstVertex < 0 || removedVertices < 0 || firstIndex < 0 || removedIndices < 0 ||
        static_cast<size_t>(firstVertex) + static_cast<size_t>(removedVertices) > nv ||
        static_cast<size_t>(firstIndex) + static_cast<size_t>(removedIndices) > ni)
        return nullptr;

    const size_t fv = static_cast<size_t>(firstVertex), rv = static_cast<size_t>(removedVertices);
    const size_t fi = static_cast<size_t>(firstIndex), ri = static_cast<size_t>(removedIndices);
    // Read before Clear(), which gives this mesh a new version.
    const uint64_t from = version_;
    auto out = std::make_shared<Mesh>(name);
    out->vertices_ = std::move(vertices_);
    out->uv_ = std::move(uv_);
    out->normals_ = std::move(normals_);
    out->triangles_ = std::move(triangles_);
    Clear();

    SpliceList(out->vertices_, fv, rv, run.vertices);
    SpliceList(out->uv_, fv, rv, run.uv);
    // With no normals on either side there is nothing to erase: removing rv entries from an empty
    // list would run past its end.
    if (!out->normals_.empty() || !run.normals.empty())
        SpliceList(out->normals_, fv, rv, run.normals);
    SpliceList(out->triangles_, fi, ri, run.triangles);
    // Unsigned arithmetic wraps, so adding the difference moves indices either way.
    const uint32_t shift = static_cast<uint32_t>(addedVertices) - static_cast<uint32_t>(rv);
    // Four vertices for six gives a shift of 2^32 - 2, which turns index 10 into 8. The run's own
    // indices already count in the new mesh and those before it stay, so earlier triangles must
    // use vertices before the replaced run and later ones vertices after it.
    if (shift != 0) {
        uint32_t* t = out->triangles_.data();
        for (size_t i = fi + run.triangles.size(), n = out->triangles_.size(); i < n; ++i)
            t[i] += shift;
    }
    out->bounds_ = lo.x <= hi.x ? Bounds::FromMinMax(lo, hi) : Bounds{};
    out->Changed();
    // Filled in after Changed(), which resets the record.
    MeshSplice& made = out->splice_;
    made.fromVersion = from;
    made.firstVertex = firstVertex;
    made.removedVertices = removedVertices;
    made.addedVertices = static_cast<int>(addedVertices);
    made.firstIndex = firstIndex;
    made.removedIndices = removedIndices;
    made.addedIndices = static_cast<int>(run.triangles.size());
    made.lo = lo;
    made.hi = hi;
    return out;
}

void Mesh::ReleaseLists() {
    if (released_) return;
    // Counted while the lists still exist and released_ is false, as both counts switch to the
    // kept numbers afterwards.
    releasedVertices_ = vertexCount();
    releasedTriangles_ = triangleCount();
    // Swapped with empty lists, so their memory goes rather than their sizes.
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector2>().swap(uv_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Color>().swap(colors_);
    std::vector<uint32_t>().swap(triangles_);
    released_ = true;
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

std::vector<Vector3> AreaWeightedNormals(std::span<const Vector3> vertices,
                                         std::span<const uint32_t> triangles) {
    std::vector<Vector3> normals(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points outward.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // weigh more: legs of 2 and 2 add a length of 4, legs of 1 and 1 a length of 1.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = n.normalized();
    return normals;
}

void Mesh::RecalculateNormals() {
    normals_ = AreaWeightedNormals(vertices_, triangles_);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        Changed();
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of a box that doesn't reach it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
    Changed();
}

}  // namespace by
