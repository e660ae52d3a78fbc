#pragma once
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace by {

// A static collider made of a mesh's triangles (the chunk collider). SetMesh replaces the
// shape; rebuilding is cheap enough to do on every block edit.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(MeshPtr mesh);
    const MeshPtr& sharedMesh() const { return mesh_; }

    // Engine-side state (the physics world's shape and object); opaque to game code.
    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    MeshPtr mesh_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
