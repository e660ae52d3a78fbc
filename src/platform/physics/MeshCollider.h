#pragma once
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace by {

// A static collider made of a mesh's triangles (the chunk collider). SetMesh replaces the
// shape; rebuilding is cheap enough to do on every block edit. The shape is rebuilt at the
// next physics step or query after SetMesh. Mesh colliders are many and seldom change, so
// the world looks for other changes (their transform, edits of the mesh in place) once a
// frame and at every physics step. It never joins a rigid body: it stays where its
// transform puts it. Rays hit its triangles from the
// front only (clockwise seen from the front, as meshes are wound); sweeps and bodies collide
// with both sides.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    MeshCollider(const MeshCollider& o);
    ~MeshCollider() override;

    void SetMesh(MeshPtr mesh);
    const MeshPtr& sharedMesh() const { return mesh_; }

    ColliderShape shape() const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // Engine-side state (the physics world's shape and object); opaque to game code.
    struct Impl;
    Impl* impl() const { return impl_.get(); }

  private:
    MeshPtr mesh_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
