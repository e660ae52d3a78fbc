/*
 * Joins a collider to the physics world while it is switched on; entry_ is the world's record and
 * is null whenever the collider is not registered.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

Collider::~Collider() {
    // The engine's teardown destroys components without OnDisable.
    if (entry_) entry_->world->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Collider::OnDisable() {
    if (entry_) entry_->world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (entry_) entry_->world->Reshape(*entry_);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The record answers first; without a body there, the nearest active one on this object or its
    // ancestors is taken.
    if (entry_ && entry_->body) return entry_->body->rb;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

}  // namespace by
