#include "platform/physics/detail/GridMeshShape.h"

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/detail/BulletConvert.h"

namespace by::physics {

GridMeshShape::GridMeshShape(std::shared_ptr<const GridMesh> grid) : grid_(std::move(grid)) {
    // A shape type Bullet has no special case for, so it only ever uses the virtual
    // interface (the custom concave type doubles as Bullet's signed-distance-field type).
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    // Faces of the block grid are exact; a margin would make bodies hover above them.
    m_collisionMargin = 0.0f;
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    grid_->ForEachTriangle(ToBy(aabbMin), ToBy(aabbMax), [&](int t) {
        const Vector3* c = grid_->corners(t);
        btVector3 tri[3] = {ToBt(c[0]), ToBt(c[1]), ToBt(c[2])};
        callback->processTriangle(tri, 0, t);
    });
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(ToBt(grid_->boundsMin()), ToBt(grid_->boundsMax()), getMargin(), t, aabbMin,
                    aabbMax);
}

void GridMeshShape::calculateLocalInertia(btScalar /*mass*/, btVector3& inertia) const {
    // Static only.
    inertia.setValue(0, 0, 0);
}

}  // namespace by::physics
