/*
 * Answers rays, sweeps and deepest-overlap tests against the physics world. Each query lets the
 * broadphase, or the object list gathered by BeginArea, pick candidates, and a collector filters
 * them and keeps the best hit. Rays are tested entirely by the collector's own code, and swept
 * capsules and spheres meet other capsules and spheres the same way; Bullet handles the other
 * sweeps and the overlaps. Filtering happens twice, first for a whole Bullet object and then for
 * the single collider that was hit, because a body's object holds several colliders.
 */
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/GridMeshShape.h"
#include "platform/physics/detail/RayShapes.h"
#include "platform/physics/detail/SegmentTriangleCast.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

using namespace physics;

namespace physics {

// The rules for one collider. A null ignoreBody or ignoreBelow switches its rule off, so a
// collider without a body is not mistaken for one on the ignored body.
bool QueryFilter::Accepts(const Collider::Entry& e) const {
    if (e.trigger && !triggers) return false;
    if (ignoreBody && e.body == ignoreBody) return false;
    if (skipSimulated && e.body && !e.body->kinematic) return false;
    if (ignoreBelow && e.collider->transform().IsChildOf(*ignoreBelow)) return false;
    return true;
}

// The coarse test for a whole Bullet object. For a body only what holds for all its children is
// decided here; ignoreBelow depends on the single child, so callers must still pass the collider
// that was hit to Accepts. A body without solids has nothing to hit, and objects of neither kind
// are refused.
bool QueryFilter::AcceptsObject(const btCollisionObject& o) const {
    if (o.getUserIndex() == kColliderObject)
        return Accepts(*static_cast<const Collider::Entry*>(o.getUserPointer()));
    if (o.getUserIndex() == kBodyObject) {
        auto* b = static_cast<const Rigidbody::Entry*>(o.getUserPointer());
        if (b == ignoreBody || b->solids.empty()) return false;
        return !(skipSimulated && !b->kinematic);
    }
    return false;
}

}  // namespace physics

namespace {

// Far enough for any query in a world of blocks, near enough for float maths.
constexpr float kMaxQueryDistance = 100000.0f;

// Runs our own exact ray tests on what Bullet's broadphase finds along the ray, and tells
// Bullet not to test anything itself.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(Vector3 o, Vector3 d, float maxDistance, const QueryFilter& f)
        : o_(o), d_(d), max_(maxDistance), filter_(f) {}

    // Bullet calls this for each object its broadphase finds along the ray, and the real test
    // happens right here. The callback is const by Bullet's interface, which is why the result
    // fields are mutable.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kColliderObject) {
            Test(*static_cast<Collider::Entry*>(obj->getUserPointer()));
        } else if (obj->getUserIndex() == kBodyObject) {
            for (Collider::Entry* e :
                 static_cast<const Rigidbody::Entry*>(obj->getUserPointer())->solids)
                Test(*e);
        }
        // Refusing the object keeps Bullet from testing its shape again, so addSingleResult has no
        // hits to handle.
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& /*r*/, bool /*world*/) override {
        return m_closestHitFraction;
    }

    bool found() const { return found_; }
    const QueryHit& hit() const { return hit_; }

  private:
    void Test(Collider::Entry& e) const {
        if (!filter_.Accepts(e)) return;
        // Once something is hit, later colliders are searched only up to that distance, so the
        // order in which the broadphase finds them does not matter.
        float limit = found_ ? hit_.distance : max_;
        const btMatrix3x3& basis = e.pose.getBasis();
        // Block-grid colliders are unrotated: keep their faces' normals exact.
        bool turned = !(basis == btMatrix3x3::getIdentity());
        Vector3 lo = o_ - ToBy(e.pose.getOrigin());
        Vector3 ld = d_;
        if (turned) {
            // The basis is a pure rotation, so its transpose is its inverse. Rotating the ray does
            // not change lengths, so distances found in local space compare directly with those of
            // other colliders.
            lo = ToBy(basis.transpose() * ToBt(lo));
            ld = ToBy(basis.transpose() * ToBt(d_));
        }
        float distance;
        Vector3 normal;
        if (e.spec.kind == ColliderShape::Kind::Mesh) {
            GridMesh::Hit h;
            if (!e.Grid().Raycast(lo, ld, limit, h)) return;
            distance = h.distance;
            normal = h.normal;
        } else {
            LocalHit h;
            if (!RayPrimitive(e.spec, e.dims, lo, ld, limit, h)) return;
            distance = h.distance;
            normal = h.normal;
        }
        // On equal distances the hit found first stays.
        if (found_ && distance >= hit_.distance) return;
        if (turned) normal = ToBy(basis * ToBt(normal));
        found_ = true;
        hit_.entry = &e;
        hit_.distance = distance;
        // Holds only for a unit direction, since the distance is used as the ray's parameter.
        hit_.point = o_ + d_ * distance;
        hit_.normal = normal;
        hit_.faceNormal = normal;
    }

    Vector3 o_, d_;
    float max_;
    const QueryFilter& filter_;
    mutable bool found_ = false;
    mutable QueryHit hit_;
};

// The face of a box a contact point lies on. On an edge or a corner it lies on several: the
// one facing most upward, so that the top edge of a ledge counts as its top.
Vector3 BoxFace(const Collider::Entry& e, const btVector3& worldPoint, Vector3 contactNormal) {
    btVector3 local = e.pose.invXform(worldPoint);
    // Bullet rounds a box's edges by its margin; a point on the rounding is on both faces.
    float tolerance = e.shape->getMargin() + 2e-3f;
    Vector3 best = contactNormal;
    // Lower than the y of any unit vector, so the first face within tolerance replaces the contact
    // normal even when it points straight down.
    float bestUp = -2.0f;
    for (int a = 0; a < 3; ++a) {
        float half = e.dims.half[a];
        float v = local[a];
        // With half sizes of 0.5 and a margin of 0.04 the tolerance is 0.042. A local point (0.49,
        // 0.47, 0) is then 0.01 from the x face and 0.03 from the y face, so both qualify, and on
        // an upright box the y face wins with an upward 1 against 0. A point near no face keeps
        // the contact normal.
        if (std::fabs(std::fabs(v) - half) > tolerance) continue;
        btVector3 n(0, 0, 0);
        n[a] = v > 0.0f ? 1.0f : -1.0f;
        Vector3 world = ToBy(e.pose.getBasis() * n);
        if (world.y > bestUp) {
            bestUp = world.y;
            best = world;
        }
    }
    return best;
}

// A capsule's or a sphere's core: the segment between its end centres, and its radius.
struct Core {
    btVector3 a, b;
    btScalar radius = 0;
};

// The core of a shape placed at x, for capsules and spheres whose margin is their radius.
bool CoreOf(const btCollisionShape& shape, const btTransform& x, Core& out) {
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        if (capsule.getMargin() != capsule.getRadius()) return false;
        btVector3 half(0, 0, 0);
        // The half height leaves out the round caps, so the two ends are the cap centres. A sphere
        // is the same core with both ends in one point.
        half[capsule.getUpAxis()] = capsule.getHalfHeight();
        out = {x * -half, x * half, capsule.getRadius()};
        return true;
    }
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const auto& sphere = static_cast<const btSphereShape&>(shape);
        out = {x.getOrigin(), x.getOrigin(), sphere.getRadius()};
        return true;
    }
    return false;
}

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
  public:
    // caster, when given, is the swept capsule's or sphere's core at the start.
    SweepCollector(const QueryFilter& f, bool skipStartOverlaps, const Core* caster,
                   const btVector3& motion)
        : filter_(f), skipStart_(skipStartOverlaps), caster_(caster), motion_(motion) {}

    // Doing the exact cast inside the filter lets one answer serve both paths: false means the
    // object was refused or is already dealt with, true hands it to Bullet. The cast records hits,
    // hence the const_cast.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.AcceptsObject(o)) return false;
        // Capsules and spheres (walkers, bodies of them) are met here with exact closest
        // points; Bullet casts at the rest.
        return !caster_ || !const_cast<SweepCollector*>(this)->CastAtCores(o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Returning the old fraction leaves the search range as it was, so a shape overlapped at
        // the start does not hide one further along.
        if (skipStart_ && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        // The index is the child's place for a compound body and the triangle for a mesh; -1
        // stands for a shape without parts. EntryOf needs it to find which of a body's colliders
        // was hit.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider::Entry* e = PhysicsWorld::Impl::EntryOf(r.m_hitCollisionObject, index);
        if (!e || !filter_.Accepts(*e)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        // Set only after the filter has accepted the collider. From here on, later candidates must
        // be nearer than this.
        m_closestHitFraction = r.m_hitFraction;
        found_ = true;
        hit_.entry = e;
        hit_.fraction = r.m_hitFraction;
        hit_.point = ToBy(r.m_hitPointLocal);
        hit_.normal = ToBy(n).normalized();
        hit_.faceNormal = hit_.normal;
        if (e->spec.kind == ColliderShape::Kind::Box) {
            hit_.faceNormal = BoxFace(*e, r.m_hitPointLocal, hit_.normal);
        } else if (e->spec.kind == ColliderShape::Kind::Mesh && index >= 0 &&
                   index < e->Grid().triangleCount()) {
            Vector3 face = ToBy(e->pose.getBasis() * ToBt(e->Grid().normal(index)));
            // Triangles can be hit from either side, so the face normal is turned to the side the
            // contact normal is on.
            if (Vector3::Dot(face, hit_.normal) < 0.0f) face = -face;
            hit_.faceNormal = face;
            // Against the middle of a face the contact normal is the face's, up to the
            // solver's rounding: give the exact one.
            if (Vector3::Dot(face, hit_.normal) > 0.9999f) hit_.normal = face;
        }
        return r.m_hitFraction;
    }

    bool found() const { return found_; }
    const QueryHit& hit() const { return hit_; }

  private:
    // Casts at every part of the object, reporting hits as Bullet's cast would; false, having
    // reported nothing, when a part is not a capsule or a sphere or a core meets the caster's.
    bool CastAtCores(const btCollisionObject& o) {
        // A body with more parts than this is left to Bullet as a whole.
        constexpr int kMaxParts = 8;
        struct Part {
            int index;
            SegmentTriangleCast cast;
        };
        Part parts[kMaxParts];
        int count = 0;
        // Casts at one part and stores the answer without reporting it. If a later part turns out
        // to be unsuitable, Bullet then takes the whole object, and no part has been reported
        // twice.
        auto castAt = [&](const btCollisionShape& shape, const btTransform& x, int index) {
            Core target;
            if (count == kMaxParts || !CoreOf(shape, x, target)) return false;
            SegmentTriangleCast c = CastSegmentCapsule(caster_->a, caster_->b, caster_->radius,
                                                       motion_, target.a, target.b, target.radius);
            if (c.answer == SegmentTriangleCast::Answer::Unsure) return false;
            parts[count++] = {index, c};
            return true;
        };
        const btCollisionShape& shape = *o.getCollisionShape();
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                if (!castAt(*compound.getChildShape(i),
                            o.getWorldTransform() * compound.getChildTransform(i), i))
                    return false;
        } else if (!castAt(shape, o.getWorldTransform(), -1)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const SegmentTriangleCast& c = parts[i].cast;
            // Each accepted hit lowers m_closestHitFraction, so a later part must beat it. A part
            // that addSingleResult turns down leaves it alone and does not hide the parts behind
            // it.
            if (c.answer != SegmentTriangleCast::Answer::Hit ||
                !(c.fraction < m_closestHitFraction))
                continue;
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            // Passes the child index the way Bullet does for compounds, so that addSingleResult
            // finds the collider by the same route for both kinds of cast.
            info.m_triangleIndex = parts[i].index;
            btCollisionWorld::LocalConvexResult r(&o, parts[i].index >= 0 ? &info : nullptr,
                                                  c.normal, c.point, c.fraction);
            addSingleResult(r, true);
        }
        return true;
    }

    const QueryFilter& filter_;
    bool skipStart_;
    const Core* caster_;
    btVector3 motion_;
    bool found_ = false;
    QueryHit hit_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCollector(const btCollisionObject& self, const QueryFilter& f)
        : self_(self), filter_(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override {
        bool selfFirst = w0->getCollisionObject() == &self_;
        const btCollisionObject* other =
            selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider::Entry* e = PhysicsWorld::Impl::EntryOf(other, selfFirst ? index1 : index0);
        // The object passed the coarse filter, but this child may still be one to ignore.
        if (!e || !filter_.Accepts(*e)) return 0.0f;
        float d = cp.getDistance();
        // Depth starts at 0 and overlaps are negative, so mere touching never counts and the
        // deepest wins: of -0.05 and -0.2, the second is kept.
        if (d < depth_) {
            depth_ = d;
            // Bullet's normal points from the second object toward the first.
            out_ = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }

    float depth() const { return depth_; }
    Vector3 out() const { return ToBy(out_); }

  private:
    const btCollisionObject& self_;
    const QueryFilter& filter_;
    float depth_ = 0.0f;
    btVector3 out_{0, 0, 0};
};

}  // namespace

bool PhysicsWorld::Impl::Raycast(Vector3 origin, Vector3 dir, float maxDistance,
                                 const QueryFilter& f, QueryHit& hit) {
    // An infinite distance is allowed and is cut down here, because the ray's end point must be
    // finite.
    float reach = std::min(maxDistance, kMaxQueryDistance);
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(reach >= 0.0f)) return false;
    RayCollector rc(origin, dir, reach, f);
    world.rayTest(ToBt(origin), ToBt(origin + dir * reach), rc);
    if (!rc.found()) return false;
    hit = rc.hit();
    return true;
}

bool PhysicsWorld::Impl::Sweep(const btConvexShape& shape, Vector3 from, Vector3 dir,
                               float distance, const QueryFilter& f, bool skipStartOverlaps,
                               QueryHit& hit) {
    float reach = std::min(distance, kMaxQueryDistance);
    // Unlike a ray, a sweep of length zero is refused too; DeepestOverlap is the test for a shape
    // at rest. NaN also ends here.
    if (!(reach > 0.0f)) return false;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * reach));
    Core caster;
    // Without a core the caster is null, and the collector leaves each accepted object to Bullet.
    bool exact = CoreOf(shape, a, caster);
    SweepCollector sc(f, skipStartOverlaps, exact ? &caster : nullptr, ToBt(dir * reach));
    SweepHint hint;
    hint.motion = ToBt(dir * reach);
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 up(0, capsule.getHalfHeight(), 0);
        hint.a = ToBt(from) - up;
        hint.b = ToBt(from) + up;
        hint.radius = capsule.getRadius();
    } else {
        // Spheres; other shapes get a hint that culls nothing.
        hint.a = hint.b = ToBt(from);
        hint.radius = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE
                          ? static_cast<const btSphereShape&>(shape).getRadius()
                          : BT_LARGE_FLOAT;
    }
    // A pointer and not a copy, so the hint shows the nearest hit as it shrinks during the sweep.
    // The collector is declared before the scope and so outlives it.
    hint.best = &sc.m_closestHitFraction;
    SweepHintScope scope(hint);
    // The box the sweep covers, as Bullet's broadphase sees it: the shape's box drawn along.
    btVector3 shapeLo, shapeHi;
    shape.getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
    // Takes the box around both end positions and widens it by the shape's own box. Moving from x
    // = 0 to 10 with a shape reaching 0.5 each way covers -0.5 to 10.5. The shape does not turn on
    // the way, so one box fits the whole path.
    btVector3 lo = a.getOrigin(), hi = a.getOrigin();
    lo.setMin(b.getOrigin());
    hi.setMax(b.getOrigin());
    lo += shapeLo;
    hi += shapeHi;
    if (area.Holds(lo, hi)) {
        for (btCollisionObject* o : area.objects) {
            // Nothing can be nearer than a hit at the very start.
            if (sc.m_closestHitFraction == 0.0f) break;
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            // The list covers the whole area, so each object's box is checked against this sweep
            // first. The order matters for cost: needsCollision may already run the exact casts.
            if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) ||
                !sc.needsCollision(proxy))
                continue;
            // The last argument is the allowed penetration; 0 is also convexSweepTest's default,
            // so both branches cast alike.
            btCollisionWorld::objectQuerySingle(&shape, a, b, o, o->getCollisionShape(),
                                                o->getWorldTransform(), sc, 0.0f);
        }
    } else {
        world.convexSweepTest(&shape, a, b, sc);
    }
    if (!sc.found()) return false;
    hit = sc.hit();
    // The fraction is of the shortened reach, not of the distance asked for: 0.25 of a reach of 8
    // gives 2.
    hit.distance = hit.fraction * reach;
    return true;
}

// Keeps raw pointers to the objects found, so none of them may be removed before EndArea. Calling
// it again replaces the earlier area.
void PhysicsWorld::Impl::BeginArea(const btVector3& lo, const btVector3& hi) {
    struct Gather : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            // True asks the broadphase to go on to the next object.
            return true;
        }
    } gather;
    area.objects.clear();
    gather.out = &area.objects;
    broadphase.aabbTest(lo, hi, gather);
    area.lo = lo;
    area.hi = hi;
    area.active = true;
}

void PhysicsWorld::Impl::EndArea() {
    // From here on Holds fails for each box, so queries ask the broadphase again.
    area.active = false;
    area.objects.clear();
}

bool PhysicsWorld::Impl::DeepestOverlap(const btConvexShape& shape, Vector3 at,
                                        const QueryFilter& f, Vector3& out, float& depth) {
    // A temporary object that is never added to the world, so it cannot find itself. The
    // const_cast is there because the setter takes a non-const shape.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    OverlapCollector oc(probe, f);
    OverlapHint hint;
    hint.a = hint.b = ToBt(at);
    hint.radius = BT_LARGE_FLOAT;  // culls nothing
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 up(0, 0, 0);
        up[capsule.getUpAxis()] = capsule.getHalfHeight();
        hint.a = ToBt(at) - up;
        hint.b = ToBt(at) + up;
        hint.radius = capsule.getRadius();
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        hint.radius = static_cast<const btSphereShape&>(shape).getRadius();
    }
    OverlapHintScope scope(hint);
    btVector3 lo, hi;
    shape.getAabb(probe.getWorldTransform(), lo, hi);
    if (area.Holds(lo, hi)) {
        // contactPairTest goes straight to the given pair, so the box check and the filter have to
        // be applied here.
        for (btCollisionObject* o : area.objects) {
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) &&
                oc.needsCollision(proxy))
                world.contactPairTest(&probe, o, oc);
        }
    } else {
        world.contactTest(&probe, oc);
    }
    // With no overlap `out` and `depth` stay as the caller left them.
    if (!(oc.depth() < 0.0f)) return false;
    out = oc.out();
    depth = oc.depth();
    return true;
}

}  // namespace by
