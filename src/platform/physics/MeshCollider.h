#pragma once
#include <functional>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace by {

// A static collider made of a mesh's triangles (the chunk collider). SetMesh replaces the
// shape; rebuilding is cheap enough to do on every block edit. A new mesh, or a move of its
// transform or a parent's, is taken in by the next physics step or query. Mesh colliders are
// many and seldom change, so the world glances at their fields and at their mesh's version
// (an edit of the mesh in place) only once a frame and at every physics step. It never joins
// a rigid body: it stays where its transform puts it. Rays hit its triangles from the front
// only (clockwise seen from the front, as meshes are wound); sweeps and bodies collide with
// both sides.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    MeshCollider(const MeshCollider& o);
    ~MeshCollider() override;

    // Set when the mesh's bounds are always exact (the box of its vertices, as the chunk meshes
    // keep them): the collider then joins the world from the bounds alone, and its triangles
    // are cooked when a query or a body first reaches into them. A chunk at the edge of the
    // loaded patch, which nothing comes near, is never cooked.
    bool cookWhenReached = false;
    // For a mesh that lets its lists go once drawn (Mesh::keepOnCpu false): makes the same
    // mesh again with its lists, for a cook that comes after they went. It may be called after
    // the collider is gone (a cook a moment late), so it must not rely on its owner being
    // alive. Without one, a mesh whose lists went cooks as nothing.
    std::function<MeshPtr()> listSource;

    void SetMesh(MeshPtr mesh);
    const MeshPtr& sharedMesh() const { return mesh_; }
    // Whether the triangles of the mesh as it is now are cooked for collision.
    bool cooked() const;
    // Heap bytes of the cooked triangles (0 while none are cooked).
    size_t cookedBytes() const;
    // Cooks the triangles of the mesh as it is now, ahead of the first query that reaches
    // them: work a caller can put where a frame has room for it (a chunk the player nears).
    void CookNow();

    ColliderShape shape() const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // Engine-side state (the physics world's shape and object); opaque to game code.
    struct Impl;
    Impl* impl() const { return impl_.get(); }
    // Shared with shapes cooked later, which may outlive the collider by a moment.
    const std::shared_ptr<Impl>& sharedImpl() const { return impl_; }

  private:
    MeshPtr mesh_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace by
