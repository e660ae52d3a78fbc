#pragma once
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include <functional>
#include <memory>

#include "platform/physics/detail/GridMesh.h"

namespace by::physics {

// The sphere-swept segment of a sweep under way (a capsule's core, or a sphere's centre),
// in world space. While one is set, meshes hand Bullet only the triangles it could meet
// first: those whose plane it reaches (not merely sliding along or leaving it), nearest
// plane first, until the best hit so far comes sooner than the next plane could.
struct SweepHint {
    btVector3 a, b;    // the core segment at the start
    btVector3 motion;  // the whole sweep
    btScalar radius;
    const btScalar* best;  // the fraction of the motion of the nearest hit so far
};

// Sets the hint for the lifetime of this object.
class SweepHintScope {
  public:
    explicit SweepHintScope(const SweepHint& hint);
    ~SweepHintScope();
    SweepHintScope(const SweepHintScope&) = delete;
    SweepHintScope& operator=(const SweepHintScope&) = delete;
};

// A sphere-swept segment looked at in place (an overlap test of a capsule's core, or of a
// sphere), in world space. While one is set, meshes hand Bullet only the triangles whose plane
// comes near enough to overlap it; the farther ones could only ever be reported as apart.
struct OverlapHint {
    btVector3 a, b;
    btScalar radius;
};

class OverlapHintScope {
  public:
    explicit OverlapHintScope(const OverlapHint& hint);
    ~OverlapHintScope();
    OverlapHintScope(const OverlapHintScope&) = delete;
    OverlapHintScope& operator=(const OverlapHintScope&) = delete;
};

// Bullet's view of a cooked mesh: a static concave shape whose triangle walk goes through the
// grid's buckets. Bullet handles it like any generic concave shape (bodies, sweeps); rays go
// through GridMesh::Raycast directly. Scale is cooked into the triangles.
// A shape may also stand in the world before its grid is cooked, from a box known to hold the
// mesh: the grid is cooked when something first reaches into that box (a ray, a sweep, an
// overlap, a body's contact), so a mesh nothing comes near costs nothing to collide with.
class GridMeshShape : public btConcaveShape {
  public:
    using Cook = std::function<std::shared_ptr<const GridMesh>()>;

    explicit GridMeshShape(std::shared_ptr<const GridMesh> grid);
    // Cooked by `cook` when first needed; [lo, hi] holds every triangle it will cook to.
    GridMeshShape(Vector3 lo, Vector3 hi, Cook cook);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& /*scaling*/) override {}
    const btVector3& getLocalScaling() const override { return unitScale_; }
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
    const char* getName() const override { return "GridMesh"; }

    // The cooked grid (cooked now when it was not yet).
    const GridMesh& grid() const {
        if (!grid_) CookNow();
        return *grid_;
    }
    // Where the mesh is, for reading sweep hints in its own space.
    void SetPose(const btTransform& pose) { pose_ = pose; }

  private:
    void CookNow() const;

    mutable std::shared_ptr<const GridMesh> grid_;
    mutable Cook cook_;
    btVector3 lo_, hi_;  // the box the world knows the shape by
    btTransform pose_ = btTransform::getIdentity();
    btVector3 unitScale_{1, 1, 1};
};

}  // namespace by::physics
