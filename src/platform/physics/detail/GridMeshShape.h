#pragma once
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include <memory>

#include "platform/physics/detail/GridMesh.h"

namespace by::physics {

// Bullet's view of a cooked mesh: a static concave shape whose triangle walk goes through the
// grid's buckets. Bullet handles it like any generic concave shape (bodies, sweeps); rays go
// through GridMesh::Raycast directly. Scale is cooked into the triangles.
class GridMeshShape : public btConcaveShape {
  public:
    explicit GridMeshShape(std::shared_ptr<const GridMesh> grid);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& /*scaling*/) override {}
    const btVector3& getLocalScaling() const override { return unitScale_; }
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    const char* getName() const override { return "GridMesh"; }

    const GridMesh& grid() const { return *grid_; }

  private:
    std::shared_ptr<const GridMesh> grid_;
    btVector3 unitScale_{1, 1, 1};
};

}  // namespace by::physics
