#pragma once
#include <memory>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/detail/GridMesh.h"

namespace by {

// A mesh collider's cooked triangles. Each cook makes a new grid: the old one stays with the
// shape that still uses it until the world swaps shapes.
struct MeshCollider::Impl {
    std::shared_ptr<const physics::GridMesh> Cook(const Mesh* mesh, Vector3 scale);

    std::shared_ptr<const physics::GridMesh> cooked;
    const Mesh* cookedMesh = nullptr;
    uint64_t cookedVersion = 0;
    Vector3 cookedScale;
};

}  // namespace by
