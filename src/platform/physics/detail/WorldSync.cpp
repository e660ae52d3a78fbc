#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/GridMeshShape.h"
#include "platform/physics/detail/MeshColliderImpl.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

using namespace physics;

namespace {

bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(qa.dot(qb)) > 1.0f - 1e-7f;
}

// A capsule turned about its own axis, or a sphere turned at all, is the same shape: an
// upright capsule on a turning body needs no new place in the body.
bool SamePlacement(const ColliderShape& s, const btTransform& a, const btTransform& b) {
    if (s.kind == ColliderShape::Kind::Capsule) {
        int axis = std::clamp(s.direction, 0, 2);
        btVector3 ua = a.getBasis().getColumn(axis), ub = b.getBasis().getColumn(axis);
        return (a.getOrigin() - b.getOrigin()).length2() <= 1e-10f && ua.dot(ub) > 1.0f - 1e-7f;
    }
    if (s.kind == ColliderShape::Kind::Sphere)
        return (a.getOrigin() - b.getOrigin()).length2() <= 1e-10f;
    return Near(a, b);
}

// Unity-style drag (velocity loses drag x dt of itself per step) as Bullet's damping, which
// keeps (1 - damping)^dt of it.
float DragToDamping(float drag) {
    if (!(drag > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

}  // namespace

btTransform PhysicsWorld::Impl::ShapePose(const Collider& c, const ColliderShape& s,
                                          Vector3 scale) {
    const Transform& t = c.transform();
    Quaternion r = t.rotation();
    Vector3 p = t.position() + r * Vector3::Scale(s.center, scale);
    return Pose(p, s.upright ? Quaternion::identity() : r);
}

btTransform PhysicsWorld::Impl::ObjectPose(const Transform& t) {
    return Pose(t.position(), t.rotation());
}

btTransform PhysicsWorld::Impl::BodyPose(const Rigidbody::Entry& b) {
    return ObjectPose(b.rb->transform()) * btTransform(btQuaternion::getIdentity(), b.com);
}

void PhysicsWorld::Impl::Sync(bool full) {
    if (!adopted) Adopt();
    // Every query syncs, and a frame of many movers makes many queries; a world of many chunks
    // holds hundreds of mesh colliders that never change. What moved is on the transforms'
    // list and what was given a new mesh on `reshaped`: only those are looked at. Settings held
    // in fields (sizes, triggers, gravity, kinematic, a mesh edited in place) are taken in by
    // the next frame's first query and by every physics step.
    full = full || Time::frameCount != syncedFrame;
    syncedFrame = Time::frameCount;
    if (Transform::TouchedOverflowed()) {
        // Too many moves to list them: everything is looked at.
        for (Collider::Entry* e : others) SyncCollider(*e);
        for (MeshWatch& w : meshes) SyncCollider(*w.entry);
        for (auto& [id, b] : bodies) SyncBody(*b);
    } else {
        for (const Transform* t : Transform::Touched())
            if (t) SyncMoved(*t);
        if (full) {
            for (Collider::Entry* e : others) SyncCollider(*e);
            for (MeshWatch& w : meshes)
                if (w.FieldsChanged()) SyncCollider(*w.entry);
            for (auto& [id, b] : bodies) SyncBody(*b);
        } else if (layoutsDirty) {
            for (auto& [id, b] : bodies)
                if (b->layoutDirty) SyncBody(*b);
        }
    }
    // Synced above already when its object moved or everything was looked at.
    for (Collider::Entry* e : reshaped)
        if (e->reshape) SyncCollider(*e);
    reshaped.clear();
    layoutsDirty = false;
    Transform::ClearTouched();
}

PhysicsWorld::Impl::MeshWatch::MeshWatch(Collider::Entry& e)
    : entry(&e),
      collider(static_cast<const MeshCollider*>(e.collider)),
      mesh(e.spec.mesh),
      meshVersion(e.spec.meshVersion),
      center(e.spec.center),
      trigger(e.trigger) {}

bool PhysicsWorld::Impl::MeshWatch::FieldsChanged() const {
    // What makes the shape, without making it. The mesh as last synced is looked at only while
    // the collider still holds it: one it let go of may be gone.
    return collider->isTrigger != trigger || collider->center != center ||
           collider->sharedMesh().get() != mesh || (mesh && mesh->version() != meshVersion);
}

void PhysicsWorld::Impl::Reshape(Collider::Entry& e) {
    if (e.reshape) return;
    e.reshape = true;
    reshaped.push_back(&e);
}

void PhysicsWorld::Impl::SyncMoved(const Transform& t) {
    // A moved transform moves what hangs under it too.
    auto it = carried.find(&t.gameObject());
    if (it != carried.end()) {
        for (Collider::Entry* e : it->second.colliders) SyncCollider(*e);
        for (Rigidbody::Entry* b : it->second.bodies) SyncBody(*b);
    }
    for (const Transform* child : t.children()) SyncMoved(*child);
}

void PhysicsWorld::Impl::SyncCollider(Collider::Entry& e) {
    Collider& c = *e.collider;
    const Transform& t = c.transform();
    unsigned long v = t.version();
    bool moved = v != e.version;
    bool trigger = !e.controller && c.isTrigger;
    if (moved || trigger != e.trigger) {
        // A move may be a change of parent: the collider may now belong to another body.
        Rigidbody::Entry* want = BodyFor(c);
        if (want != e.body || trigger != e.trigger) {
            Detach(e);
            e.trigger = trigger;
            Attach(e, want);
        }
    }
    e.reshape = false;
    ColliderShape s = c.shape();
    Vector3 scale = moved ? t.lossyScale() : e.scale;
    bool reshaped = !(s == e.spec) || scale != e.scale;
    if (reshaped) {
        e.spec = s;
        e.scale = scale;
        RebuildShape(e);
    }
    if (moved || reshaped) UpdatePose(e);
    e.version = v;
    if (e.spec.kind == ColliderShape::Kind::Mesh) meshes[e.slot] = MeshWatch(e);
}

void PhysicsWorld::Impl::RebuildShape(Collider::Entry& e) {
    // The old shape's box first: a mesh's cook may bring the old shape's grid up to date.
    btVector3 oldLo, oldHi;
    if (e.object)
        e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), oldLo, oldHi);
    // The old shape stays alive until nothing in Bullet points at it any more.
    std::unique_ptr<btCollisionShape> old = std::move(e.shape);
    if (e.spec.kind == ColliderShape::Kind::Mesh) {
        auto& mc = static_cast<MeshCollider&>(*e.collider);
        const MeshPtr& mesh = mc.sharedMesh();
        std::unique_ptr<GridMeshShape> shape;
        if (mc.cookWhenReached && mesh && !mesh->empty()) {
            // The scaled box of the bounds, a hair larger: the cooked grid's own box is
            // worked out from the vertices and may differ from it in the last bit.
            const Vector3 a = Vector3::Scale(mesh->bounds().min(), e.scale);
            const Vector3 b = Vector3::Scale(mesh->bounds().max(), e.scale);
            Vector3 lo = Vector3::Min(a, b), hi = Vector3::Max(a, b);
            const Vector3 pad = (hi - lo) * 1e-5f + Vector3::one() * 1e-4f;
            shape = std::make_unique<GridMeshShape>(
                lo - pad, hi + pad,
                [impl = mc.sharedImpl(), mesh, scale = e.scale, source = mc.listSource] {
                    return impl->Cook(mesh.get(), scale, source);
                });
        } else {
            shape = std::make_unique<GridMeshShape>(
                mc.impl()->Cook(mesh.get(), e.scale, mc.listSource));
        }
        shape->SetPose(e.pose);
        e.shape = std::move(shape);
    } else {
        e.dims = MeasureShape(e.spec, e.scale);
        e.shape = MakePrimitive(e.spec, e.dims);
    }
    if (e.object) {
        btRigidBody& o = *e.object;
        o.setCollisionShape(e.shape.get());
        if (o.getBroadphaseHandle())
            world.getPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(&o);
        // Bodies resting on the old shape must look again (a block under them may be gone).
        btVector3 lo, hi;
        e.shape->getAabb(o.getWorldTransform(), lo, hi);
        lo.setMin(oldLo);
        hi.setMax(oldHi);
        WakeBodiesIn(lo, hi);
    } else if (e.body) {
        RebuildBody(*e.body);
    }
}

void PhysicsWorld::Impl::WakeBodiesIn(const btVector3& lo, const btVector3& hi) {
    for (auto& [id, b] : bodies) {
        if (b->kinematic || !b->inWorld) continue;
        btVector3 blo, bhi;
        b->body->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body->activate(true);
    }
}

void PhysicsWorld::Impl::UpdatePose(Collider::Entry& e) {
    btTransform pose = ShapePose(*e.collider, e.spec, e.scale);
    e.pose = pose;
    if (e.spec.kind == ColliderShape::Kind::Mesh)
        static_cast<GridMeshShape&>(*e.shape).SetPose(pose);
    if (e.object) {
        MoveObject(e, pose);
    } else if (e.body) {
        btTransform local = ObjectPose(e.body->rb->transform()).inverseTimes(pose);
        if (!SamePlacement(e.spec, local, e.local)) {
            e.local = local;
            e.body->layoutDirty = true;
            layoutsDirty = true;
        }
    }
}

void PhysicsWorld::Impl::MakeKinematic(Collider::Entry& e) {
    btRigidBody& o = *e.object;
    RemoveObject(o);
    int flags = o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    e.kinematic = true;
    if (e.group == kStatic) e.group = kKinematic;
    AddObject(o, e.group);
    o.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::MoveObject(Collider::Entry& e, const btTransform& pose) {
    btRigidBody& o = *e.object;
    // Scenery placed before the first step is just placed; moved later, it becomes kinematic
    // so that it shoves bodies along instead of popping through them. A new shape in the same
    // place (a chunk's mesh set after a step) is no move: kinematic objects never sleep, and
    // Bullet looks at each of them at every step.
    if (!e.fresh && !e.kinematic && !(o.getWorldTransform() == pose)) MakeKinematic(e);
    btVector3 last = o.getInterpolationWorldTransform().getOrigin();
    o.setWorldTransform(pose);
    // Bullet takes a kinematic object's velocity from its pose at the last step to this one.
    if (e.fresh || (pose.getOrigin() - last).length() > kTeleportDistance)
        o.setInterpolationWorldTransform(pose);
    world.updateSingleAabb(&o);
}

void PhysicsWorld::Impl::UpdateMass(Rigidbody::Entry& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        float m = std::max(b.rb->mass, 1e-6f);
        btVector3 inertia(0, 0, 0);
        if (b.solids.empty()) {
            // No shape: a solid ball of half a unit.
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);
        } else {
            b.compound->calculateLocalInertia(m, inertia);
        }
        body.setMassProps(m, inertia);
    }
    body.updateInertiaTensor();
    b.mass = b.rb->mass;
}

void PhysicsWorld::Impl::RebuildBody(Rigidbody::Entry& b) {
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    btVector3 sum(0, 0, 0);
    float volume = 0.0f;
    for (Collider::Entry* e : b.solids) {
        float v = ShapeVolume(e->spec, e->dims);
        sum += e->local.getOrigin() * v;
        volume += v;
    }
    b.com = volume > 0.0f ? sum / volume : btVector3(0, 0, 0);
    for (Collider::Entry* e : b.solids) {
        btTransform child(e->local.getBasis(), e->local.getOrigin() - b.com);
        b.compound->addChildShape(child, e->shape.get());
    }
    btRigidBody& body = *b.body;
    body.setCollisionShape(b.compound.get());
    if (b.inWorld && body.getBroadphaseHandle())
        world.getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &dispatcher);
    UpdateMass(b);
    if (b.kinematic) {
        // setMassProps marks a massless body static; it is kinematic.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    btTransform pose = BodyPose(b);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.written = ObjectPose(b.rb->transform());
    if (b.inWorld) {
        world.updateSingleAabb(&body);
        body.activate(true);
    }
    b.layoutDirty = false;
}

void PhysicsWorld::Impl::ApplySettings(Rigidbody::Entry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (!b.inWorld || rb.isKinematic != b.kinematic) {
        if (b.inWorld) RemoveObject(body);
        b.kinematic = rb.isKinematic;
        UpdateMass(b);
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        if (b.kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        AddObject(body, b.kinematic ? kKinematic : kDynamic);
        b.inWorld = true;
        body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    } else if (rb.mass != b.mass && !b.kinematic) {
        UpdateMass(b);
    }
    if (rb.useGravity && !b.useGravity && !b.kinematic) body.activate(true);
    b.useGravity = rb.useGravity;
    body.setGravity(rb.useGravity && !b.kinematic ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
    body.setDamping(DragToDamping(rb.drag), DragToDamping(rb.angularDrag));
    auto freeze = [&](RigidbodyConstraints c) {
        return HasConstraint(rb.constraints, c) ? 0.0f : 1.0f;
    };
    body.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                   freeze(RigidbodyConstraints::FreezePositionY),
                                   freeze(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                    freeze(RigidbodyConstraints::FreezeRotationY),
                                    freeze(RigidbodyConstraints::FreezeRotationZ)));
}

void PhysicsWorld::Impl::Teleport(Rigidbody::Entry& b) {
    btRigidBody& body = *b.body;
    btTransform pose = BodyPose(b);
    btVector3 last = body.getInterpolationWorldTransform().getOrigin();
    body.setWorldTransform(pose);
    if (!b.kinematic || (pose.getOrigin() - last).length() > kTeleportDistance)
        body.setInterpolationWorldTransform(pose);
    b.written = ObjectPose(b.rb->transform());
    world.updateSingleAabb(&body);
    if (!b.kinematic) body.activate(true);
}

void PhysicsWorld::Impl::SyncBody(Rigidbody::Entry& b) {
    ApplySettings(b);
    unsigned long v = b.rb->transform().version();
    if (b.layoutDirty) {
        RebuildBody(b);  // places it where its object is
    } else if (v != b.version) {
        Teleport(b);
    }
    b.version = v;
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& [id, bp] : bodies) {
        Rigidbody::Entry& b = *bp;
        if (b.kinematic) continue;
        const btTransform& bt = b.body->getWorldTransform();
        btQuaternion q = bt.getRotation();
        btTransform objectPose(q, bt.getOrigin() - quatRotate(q, b.com));
        if (objectPose.getOrigin() == b.written.getOrigin() && q == b.written.getRotation())
            continue;
        Transform& t = b.rb->transform();
        t.SetPositionAndRotation(ToBy(objectPose.getOrigin()), ToBy(q));
        b.written = objectPose;
        b.version = t.version();
        for (Collider::Entry* e : b.solids) {
            e->pose = objectPose * e->local;
            e->version = e->collider->transform().version();
        }
        for (Collider::Entry* e : b.riders) {
            UpdatePose(*e);
            e->version = e->collider->transform().version();
        }
    }
}

}  // namespace by
