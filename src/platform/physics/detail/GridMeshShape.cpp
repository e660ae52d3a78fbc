#include "platform/physics/detail/GridMeshShape.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/SegmentTriangleCast.h"

namespace by::physics {

namespace {
thread_local const SweepHint* g_hint = nullptr;
thread_local const OverlapHint* g_overlap = nullptr;
// Bullet's contact points (its extra ones from slightly turned copies of the shape among
// them) may stray by about this much from the true surface: triangles that near past the
// radius still go to Bullet.
constexpr btScalar kOverlapSlack = 0.01f;
thread_local std::vector<std::pair<btScalar, int>> g_order;
// Bullet calls a pair in contact when closer than a millimetre; culling leaves a margin.
constexpr btScalar kCullSlack = 2e-3f;

// A sweep of a capsule or a sphere, in the mesh's own space, answered triangle by triangle
// with exact closest points instead of Bullet's general convex cast; what that cannot settle
// still goes to Bullet.
class ExactCast {
  public:
    // False when the cast is not one this can answer.
    bool Begin(btTriangleCallback* callback) {
        cast_ = dynamic_cast<btTriangleConvexcastCallback*>(callback);
        if (!cast_ || cast_->m_allowedPenetration != 0 || cast_->m_triangleCollisionMargin != 0)
            return false;
        const btTransform& from = cast_->m_convexShapeFrom;
        const btTransform& to = cast_->m_convexShapeTo;
        if (!(from.getBasis() == to.getBasis())) return false;  // turning casts
        btVector3 half(0, 0, 0);
        const btConvexShape* shape = cast_->m_convexShape;
        if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            radius_ = capsule->getRadius();
            if (radius_ != capsule->getMargin()) return false;
        } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            radius_ = static_cast<const btSphereShape*>(shape)->getRadius();
        } else {
            return false;
        }
        const btTransform& mesh = cast_->m_triangleToWorld;
        a_ = mesh.invXform(from * -half);
        b_ = mesh.invXform(from * half);
        motion_ = mesh.getBasis().transpose() * (to.getOrigin() - from.getOrigin());
        return true;
    }

    // Casts at one triangle (in the mesh's space) and reports a hit as Bullet's cast would.
    void Triangle(btVector3* tri, int index) {
        SegmentTriangleCast c = CastSegmentTriangle(a_, b_, radius_, motion_, tri);
        if (c.answer == SegmentTriangleCast::Answer::Unsure) {
            cast_->processTriangle(tri, 0, index);
            return;
        }
        if (c.answer != SegmentTriangleCast::Answer::Hit || !(c.fraction < cast_->m_hitFraction))
            return;
        const btTransform& mesh = cast_->m_triangleToWorld;
        cast_->reportHit(mesh.getBasis() * c.normal, mesh * c.point, c.fraction, 0, index);
    }

  private:
    btTriangleConvexcastCallback* cast_ = nullptr;
    btVector3 a_, b_, motion_;
    btScalar radius_ = 0;
};
}  // namespace

SweepHintScope::SweepHintScope(const SweepHint& hint) {
    g_hint = &hint;
}
SweepHintScope::~SweepHintScope() {
    g_hint = nullptr;
}

OverlapHintScope::OverlapHintScope(const OverlapHint& hint) {
    g_overlap = &hint;
}
OverlapHintScope::~OverlapHintScope() {
    g_overlap = nullptr;
}

GridMeshShape::GridMeshShape(std::shared_ptr<const GridMesh> grid) : grid_(std::move(grid)) {
    // A shape type Bullet has no special case for, so it only ever uses the virtual
    // interface (the custom concave type doubles as Bullet's signed-distance-field type).
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    // Faces of the block grid are exact; a margin would make bodies hover above them.
    m_collisionMargin = 0.0f;
    lo_ = ToBt(grid_->boundsMin());
    hi_ = ToBt(grid_->boundsMax());
}

GridMeshShape::GridMeshShape(Vector3 lo, Vector3 hi, Cook cook)
    : cook_(std::move(cook)), lo_(ToBt(lo)), hi_(ToBt(hi)) {
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    m_collisionMargin = 0.0f;
}

void GridMeshShape::CookNow() const {
    grid_ = cook_ ? cook_() : nullptr;
    if (!grid_) grid_ = std::make_shared<const GridMesh>();
    cook_ = nullptr;
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    const GridMesh& grid = this->grid();
    auto send = [&](int t) {
        Vector3 c[3];
        grid.corners(t, c);
        btVector3 tri[3] = {ToBt(c[0]), ToBt(c[1]), ToBt(c[2])};
        callback->processTriangle(tri, 0, t);
    };
    const SweepHint* hint = g_hint;
    if (!hint && g_overlap) {
        btVector3 a = pose_.invXform(g_overlap->a);
        btVector3 b = pose_.invXform(g_overlap->b);
        btScalar reach = g_overlap->radius + kOverlapSlack;
        grid.ForEachTriangle(ToBy(aabbMin), ToBy(aabbMax), [&](int t) {
            btVector3 n = ToBt(grid.normal(t));
            Vector3 c[3];
            grid.corners(t, c);
            btVector3 p = ToBt(c[0]);
            btScalar da = n.dot(a - p), db = n.dot(b - p);
            if ((da > reach && db > reach) || (da < -reach && db < -reach)) return;
            send(t);
        });
        return;
    }
    if (!hint) {
        grid.ForEachTriangle(ToBy(aabbMin), ToBy(aabbMax), send);
        return;
    }
    btVector3 a = pose_.invXform(hint->a);
    btVector3 b = pose_.invXform(hint->b);
    btVector3 m = pose_.getBasis().transpose() * hint->motion;
    btScalar r = hint->radius;
    // Each candidate with the moment the sweep reaches its plane: it cannot touch the
    // triangle before (Bullet's own answer may come up to its millimetre tolerance sooner,
    // which makes no difference worth a triangle test).
    std::vector<std::pair<btScalar, int>>& order = g_order;
    order.clear();
    grid.ForEachTriangle(ToBy(aabbMin), ToBy(aabbMax), [&](int t) {
        btVector3 n = ToBt(grid.normal(t));
        Vector3 c[3];
        grid.corners(t, c);
        btVector3 p = ToBt(c[0]);
        btScalar d0 = n.dot(a - p), d1 = n.dot(b - p), dm = n.dot(m);
        btScalar lo = std::min(d0, d1), hi = std::max(d0, d1);
        btScalar when = 0;
        if (lo > r - kCullSlack) {                            // in front of the plane
            if (dm >= 0 || lo + dm > r + kCullSlack) return;  // leaving, sliding, or short
            when = (lo - r) / -dm;
        } else if (hi < -(r - kCullSlack)) {  // behind it
            if (dm <= 0 || hi + dm < -(r + kCullSlack)) return;
            when = (-r - hi) / dm;
        }
        order.emplace_back(std::max(when, btScalar(0)), t);
    });
    std::sort(order.begin(), order.end());
    ExactCast exact;
    bool own = exact.Begin(callback);
    for (const auto& [when, t] : order) {
        if (when >= *hint->best) break;
        if (!own) {
            send(t);
            continue;
        }
        Vector3 c[3];
        grid.corners(t, c);
        btVector3 tri[3] = {ToBt(c[0]), ToBt(c[1]), ToBt(c[2])};
        exact.Triangle(tri, t);
    }
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(lo_, hi_, getMargin(), t, aabbMin, aabbMax);
}

void GridMeshShape::calculateLocalInertia(btScalar /*mass*/, btVector3& inertia) const {
    // Static only.
    inertia.setValue(0, 0, 0);
}

}  // namespace by::physics
