/*
 * Keeps the books that tie collider and rigidbody components to the Bullet objects standing for
 * them. Each registered component gets an entry owned by an id map, while `carried`, `meshes`,
 * `others` and the bodies' own lists hold raw pointers to those entries and must be updated
 * together. A collider gets its shape first and is then attached: a solid one under a rigidbody
 * becomes a child of that body's compound, and any other gets a Bullet object of its own. When a
 * body comes or goes, the colliders below it are detached and attached again to the nearest body
 * left above them.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/GridMeshShape.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

using namespace physics;

namespace physics {

// A pair needs both masks to agree, so the table has to stay symmetric. A fixed trigger and static
// scenery leave each other out, while a trigger carried by a body does meet scenery.
int MaskFor(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kKinematic | kStatic | kTrigger | kBodyTrigger;
        case kKinematic:
            return kDynamic | kTrigger | kBodyTrigger;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        case kBodyTrigger:
            return kDynamic | kKinematic | kStatic | kTrigger | kBodyTrigger;
        default:
            return 0;
    }
}

namespace {

// Group masks, plus: a body never collides with the triggers riding on it, and a trigger
// riding on a body never meets the body's own parts.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Two loose colliders both have a null owner, which would compare as equal, so null is let
        // through before owners are compared.
        return OwnerBody(o0) == nullptr || OwnerBody(o0) != OwnerBody(o1);
    }

  private:
    // Both branches yield the address of a Rigidbody::Entry, which makes a body and a trigger
    // riding on it comparable.
    static const void* OwnerBody(const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyObject) return o->getUserPointer();
        if (o->getUserIndex() == kColliderObject)
            return static_cast<const Collider::Entry*>(o->getUserPointer())->body;
        return nullptr;
    }
};

}  // namespace
}  // namespace physics

PhysicsWorld::Impl::Impl() {
    filter = std::make_unique<PairFilter>();
    // Bullet keeps only the raw pointer, so `filter` must live as long as the pair cache can call
    // it.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    // Fixed and moved-by-transform objects get their bounds refreshed when they move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));
}

PhysicsWorld::Impl::~Impl() {
    DetachAll();
}

// Objects leave the Bullet world while their entries still own them, and each component's `entry_`
// is cleared so that none is left pointing at a freed entry.
void PhysicsWorld::Impl::DetachAll() {
    for (auto& [id, e] : colliders) {
        if (e->object) RemoveObject(*e->object);
        e->collider->entry_ = nullptr;
    }
    for (auto& [id, b] : bodies) {
        if (b->inWorld) RemoveObject(*b->body);
        b->rb->entry_ = nullptr;
    }
    colliders.clear();
    bodies.clear();
    meshes.clear();
    others.clear();
    unstepped.clear();
    reshaped.clear();
    carried.clear();
    touching.clear();
    previous.clear();
}

void PhysicsWorld::Impl::AddObject(btRigidBody& o, int group) {
    world.addRigidBody(&o, group, MaskFor(group));
}

void PhysicsWorld::Impl::RemoveObject(btRigidBody& o) {
    world.removeRigidBody(&o);
}

const GridMesh& Collider::Entry::Grid() const {
    // The cast is unchecked: call this for mesh entries only, since other kinds hold primitive
    // shapes.
    return static_cast<const GridMeshShape&>(*shape).grid();
}

// Ids come from a rising counter, so the id of a removed collider gives null here, not a newer
// collider.
Collider::Entry* PhysicsWorld::Impl::Live(uint64_t id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

Collider::Entry* PhysicsWorld::Impl::EntryOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject)
        return static_cast<Collider::Entry*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<Rigidbody::Entry*>(o->getUserPointer());
        if (b->solids.empty()) return nullptr;
        // RebuildBody adds the compound's children in the order of `solids`, so Bullet's child
        // index is also the index here. With three solids, 2 gives the last, while -1 or 3 falls
        // back to the first.
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
            return b->solids[static_cast<size_t>(childIndex)];
        return b->solids.front();
    }
    return nullptr;
}

Rigidbody::Entry* PhysicsWorld::Impl::BodyFor(const Collider& c) const {
    // Mesh colliders are fixed scenery; Bullet cannot simulate a concave body.
    if (c.entry_ ? c.entry_->spec.kind == ColliderShape::Kind::Mesh
                 : dynamic_cast<const MeshCollider*>(&c) != nullptr)
        return nullptr;
    // The walk starts at the collider's own object, so the nearest registered body wins over one
    // further up.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = carried.find(&t->gameObject());
        if (it != carried.end() && !it->second.bodies.empty()) return it->second.bodies.front();
    }
    return nullptr;
}

namespace {
template <class T>
void Drop(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// The key is an object's address, so an empty record must not outlast the object. This also clears
// a record that `carried[...]` has just created.
void PhysicsWorld::Impl::Forget(const GameObject& go) {
    auto it = carried.find(&go);
    if (it != carried.end() && it->second.colliders.empty() && it->second.bodies.empty())
        carried.erase(it);
}

void PhysicsWorld::Impl::Add(Collider& c) {
    if (c.entry_) return;
    auto owned = std::make_unique<Collider::Entry>();
    Collider::Entry& e = *owned;
    e.world = this;
    e.collider = &c;
    e.id = ++nextId;
    e.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    e.trigger = !e.controller && c.isTrigger;
    e.spec = c.shape();
    e.scale = c.transform().lossyScale();
    e.version = c.transform().version();
    // Set before BodyFor runs, which then reads the kind from the spec just filled in.
    c.entry_ = &e;
    colliders.emplace(e.id, std::move(owned));
    carried[&c.gameObject()].colliders.push_back(&e);
    if (e.spec.kind == ColliderShape::Kind::Mesh) {
        e.slot = meshes.size();
        meshes.emplace_back(e);
    } else {
        others.push_back(&e);
    }
    unstepped.push_back(&e);
    // Attach hands the shape to Bullet, so it must exist by then. With no object or body yet, this
    // call only makes the shape.
    RebuildShape(e);
    Attach(e, BodyFor(c));
}

void PhysicsWorld::Impl::Remove(Collider& c) {
    Collider::Entry* e = c.entry_;
    if (!e || !colliders.count(e->id)) return;
    Detach(*e);
    ForgetPairs(e->id);
    if (e->spec.kind == ColliderShape::Kind::Mesh) {
        // The last record fills the gap and its entry learns the new slot. Removing slot 1 of five
        // moves the record from slot 4 to slot 1.
        meshes[e->slot] = meshes.back();
        meshes[e->slot].entry->slot = e->slot;
        meshes.pop_back();
    } else {
        others.erase(std::find(others.begin(), others.end(), e));
    }
    if (e->fresh) Drop(unstepped, e);
    if (e->reshape) Drop(reshaped, e);
    Drop(carried[&c.gameObject()].colliders, e);
    Forget(c.gameObject());
    c.entry_ = nullptr;
    colliders.erase(e->id);
}

// Expects an entry that has a shape but no object, as Add and Detach leave it. A solid on a body
// only marks the layout dirty here; the compound is rebuilt by RebuildBody, at the latest on the
// next Sync.
void PhysicsWorld::Impl::Attach(Collider::Entry& e, Rigidbody::Entry* body) {
    e.body = body;
    e.pose = ShapePose(*e.collider, e.spec, e.scale);
    if (e.spec.kind == ColliderShape::Kind::Mesh)
        static_cast<GridMeshShape&>(*e.shape).SetPose(e.pose);
    if (body && !e.trigger) {
        // The shape's pose as seen from the body's object: unrotated, a body at (10,0,0) and a
        // shape at (10,1,0) give (0,1,0).
        e.local = ObjectPose(body->rb->transform()).inverseTimes(e.pose);
        body->solids.push_back(&e);
        body->layoutDirty = true;
        layoutsDirty = true;
        return;
    }
    if (body) body->riders.push_back(&e);
    // Solids on a body have returned above, so a body here means a trigger riding on it.
    e.kinematic = e.controller || body != nullptr;
    e.object = std::make_unique<btRigidBody>(0.0f, nullptr, e.shape.get());
    btRigidBody& o = *e.object;
    o.setUserIndex(kColliderObject);
    o.setUserPointer(&e);
    o.setWorldTransform(e.pose);
    // Bullet derives a kinematic object's velocity from this pose, so leaving it at the origin
    // would read as a jump.
    o.setInterpolationWorldTransform(e.pose);
    o.setFriction(0.6f);
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |=
        e.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (e.trigger) {
        // This local hides the `carried` map. A trigger beside a CharacterController counts as
        // carried even without a rigidbody.
        bool carried = body || e.collider->gameObject().GetComponent<CharacterController>();
        e.group = carried ? kBodyTrigger : kTrigger;
    } else {
        e.group = e.kinematic ? kKinematic : kStatic;
    }
    // Flags must be final by now, because Bullet sorts static from moving bodies as they are
    // added.
    AddObject(o, e.group);
    if (e.kinematic) o.forceActivationState(DISABLE_DEACTIVATION);
}

// Leaves the shape and the registry lists alone, so Attach can follow directly.
void PhysicsWorld::Impl::Detach(Collider::Entry& e) {
    if (Rigidbody::Entry* b = e.body) {
        auto& solids = b->solids;
        auto it = std::find(solids.begin(), solids.end(), &e);
        if (it != solids.end()) {
            solids.erase(it);
            // The compound still points at this shape: take it out before the shape can go.
            RebuildBody(*b);
        }
        auto& riders = b->riders;
        riders.erase(std::remove(riders.begin(), riders.end(), &e), riders.end());
    }
    e.body = nullptr;
    if (e.object) {
        RemoveObject(*e.object);
        e.object.reset();
    }
    e.kinematic = false;
}

void PhysicsWorld::Impl::ReattachBelow(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        Collider::Entry* e = c->entry_;
        if (!e || !colliders.count(e->id)) continue;
        Rigidbody::Entry* want = BodyFor(*c);
        // Colliders under a nearer, nested body keep it and are not touched.
        if (want == e->body) continue;
        Detach(*e);
        Attach(*e, want);
    }
}

void PhysicsWorld::Impl::Add(Rigidbody& rb) {
    if (rb.entry_) return;
    auto owned = std::make_unique<Rigidbody::Entry>();
    Rigidbody::Entry& b = *owned;
    b.world = this;
    b.rb = &rb;
    b.id = ++nextId;
    b.compound = std::make_unique<btCompoundShape>(true);
    b.body = std::make_unique<btRigidBody>(0.0f, nullptr, b.compound.get());
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    // Without this flag, adding the body to the world would replace its own gravity with the
    // world's zero.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setFriction(0.6f);
    // Resting bodies fall asleep below about a tenth of a unit (or radian) per second.
    b.body->setSleepingThresholds(0.1f, 0.1f);
    b.kinematic = !rb.isKinematic;  // forces ApplySettings to place it in the world
    b.version = rb.transform().version();
    rb.entry_ = &b;
    bodies.emplace(b.id, std::move(owned));
    // Must precede ReattachBelow, since BodyFor finds bodies through this map.
    carried[&rb.gameObject()].bodies.push_back(&b);
    ApplySettings(b);
    ReattachBelow(rb.gameObject());
    // ApplySettings added the body without placing it; this builds its compound and moves it to
    // its object's pose.
    RebuildBody(b);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
}

void PhysicsWorld::Impl::Remove(Rigidbody& rb, bool teardown) {
    Rigidbody::Entry* b = rb.entry_;
    if (!b || !bodies.count(b->id)) return;
    rb.velocity_ = ToBy(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToBy(b->body->getAngularVelocity());
    rb.entry_ = nullptr;
    // Unlisted first, so that BodyFor cannot hand the members back to this body.
    Drop(carried[&rb.gameObject()].bodies, b);
    Forget(rb.gameObject());
    if (b->inWorld) RemoveObject(*b->body);
    // A copy, because the body's own lists are emptied before the members are attached elsewhere.
    std::vector<Collider::Entry*> members = b->solids;
    members.insert(members.end(), b->riders.begin(), b->riders.end());
    // With `body` null, Detach does not rebuild the compound of a body about to be freed.
    for (Collider::Entry* e : members) e->body = nullptr;
    b->solids.clear();
    b->riders.clear();
    // Its colliders stay: they go to the next body up, or become fixed.
    if (!teardown) {
        for (Collider::Entry* e : members) {
            Detach(*e);
            Attach(*e, BodyFor(*e->collider));
        }
    }
    bodies.erase(b->id);
}

void PhysicsWorld::Impl::Adopt() {
    // Set before the early return, so Sync calls this once even when there is no engine.
    adopted = true;
    if (!Engine::Exists()) return;
    // Things switched on before this world was added join it now.
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>())
        if (rb->awoken() && rb->isActiveAndEnabled()) Add(*rb);
    // Bodies were added first, so each collider finds its body on its first Attach.
    for (Collider* c : FindObjectsOfType<Collider>())
        if (c->awoken() && c->isActiveAndEnabled()) Add(*c);
}

}  // namespace by
