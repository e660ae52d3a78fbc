#pragma once
#include <memory>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/detail/GridMesh.h"

namespace by {

// A mesh collider's cooked triangles. A cook makes a new grid, except for a mesh spliced from
// the one cooked (a block edit): the grid then follows the splice in place, which is safe
// because only the collider's current shape cooks (when it is made, or when something first
// reaches it), and the shapes of its earlier meshes were let go when it replaced them.
struct MeshCollider::Impl {
    // source makes the mesh again with its lists when they went (MeshCollider::listSource).
    std::shared_ptr<const physics::GridMesh> Cook(const Mesh* mesh, Vector3 scale,
                                                  const std::function<MeshPtr()>& source);

    std::shared_ptr<physics::GridMesh> cooked;
    const Mesh* cookedMesh = nullptr;
    uint64_t cookedVersion = 0;
    Vector3 cookedScale;
};

}  // namespace by
