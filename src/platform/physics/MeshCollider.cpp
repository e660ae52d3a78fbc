/*
 * Cooks a mesh into a GridMesh for collision and remembers the mesh, version and scale it was made
 * from. shape() reports the mesh and its version, so a new mesh or an edit in place makes the
 * shape compare as changed. Cook then takes the cheapest way that fits: reuse, patch, or build
 * afresh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/detail/MeshColliderImpl.h"

namespace by {

MeshCollider::MeshCollider() : impl_(std::make_shared<Impl>()) {}

// The mesh is shared, but the copy gets its own Impl, so cooking one collider never replaces the
// other's triangles.
MeshCollider::MeshCollider(const MeshCollider& o)
    : Collider(o),
      cookWhenReached(o.cookWhenReached),
      mesh_(o.mesh_),
      impl_(std::make_shared<Impl>()) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

bool MeshCollider::cooked() const {
    return impl_->cooked && mesh_ && impl_->cookedMesh == mesh_.get() &&
           impl_->cookedVersion == mesh_->version();
}

size_t MeshCollider::cookedBytes() const {
    return impl_->cooked ? impl_->cooked->bytes() : 0;
}

void MeshCollider::CookNow() {
    if (mesh_ && !mesh_->empty()) impl_->Cook(mesh_.get(), transform().lossyScale(), listSource);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = mesh_.get();
    s.meshVersion = mesh_ ? mesh_->version() : 0;
    return s;
}

std::shared_ptr<const physics::GridMesh> MeshCollider::Impl::Cook(
    const Mesh* mesh, Vector3 scale, const std::function<MeshPtr()>& source) {
    uint64_t version = mesh ? mesh->version() : 0;
    if (cooked && mesh == cookedMesh && version == cookedVersion && scale == cookedScale)
        return cooked;
    // A patch needs the splice to start from exactly the cooked version: with version 7 cooked, a
    // splice from 8 would miss an edit. The scale must match too, since the grid was built with
    // it.
    if (cooked && mesh && scale.x == cookedScale.x && scale.y == cookedScale.y &&
        scale.z == cookedScale.z && cookedVersion != 0 &&
        mesh->splice().fromVersion == cookedVersion && !mesh->listsReleased()) {
        const MeshSplice& s = mesh->splice();
        // Splices count indices, three to a triangle: firstIndex 12 with 6 removed and 9 added
        // means two triangles out and three in at triangle 4. Anything uneven, or a Patch that
        // returns false, falls through to a full build.
        if (s.firstIndex % 3 == 0 && s.removedIndices % 3 == 0 && s.addedIndices % 3 == 0 &&
            cooked->Patch(mesh->vertices(), mesh->triangles(), scale, s.firstIndex / 3,
                          s.removedIndices / 3, s.addedIndices / 3, s.lo, s.hi)) {
            cookedMesh = mesh;
            cookedVersion = version;
            return cooked;
        }
    }
    auto grid = std::make_shared<physics::GridMesh>();
    if (mesh && mesh->listsReleased()) {
        // Made again only for this cook, and let go after it.
        if (MeshPtr again = source ? source() : nullptr)
            grid->Build(again->vertices(), again->triangles(), scale);
    } else if (mesh) {
        grid->Build(mesh->vertices(), mesh->triangles(), scale);
    }
    cooked = grid;
    cookedMesh = mesh;
    cookedVersion = version;
    cookedScale = scale;
    return cooked;
}

}  // namespace by
