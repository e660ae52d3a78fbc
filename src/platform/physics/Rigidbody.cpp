/*
 * Gives game code a component in front of the Bullet body held in the world's Entry. While entry_
 * is null the velocities live in the component's own fields; once registered, they are read from
 * Bullet. Changes to motion pass through Simulated, which yields null for an unregistered or
 * kinematic body, and forces also through Ready, which syncs the body first. Whatever sets a body
 * in motion must also activate it, as Bullet does not move a sleeping one.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

using physics::ToBt;
using physics::ToBy;

namespace {
btRigidBody* Simulated(Rigidbody::Entry* e) {
    return e && !e->kinematic ? e->body.get() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Copies the settings only: entry_ stays null, so the copy has to register for itself, and its
// velocities do not come from the original.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints) {}

Rigidbody::~Rigidbody() {
    if (entry_) entry_->world->Remove(*this, true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Rigidbody::OnDisable() {
    if (entry_) entry_->world->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    return entry_ ? ToBy(entry_->body->getLinearVelocity()) : velocity_;
}

// A simulated body takes the velocity at once, an unregistered one stores it for later, and a
// registered kinematic one ignores it, as its transform decides its motion.
void Rigidbody::SetVelocity(Vector3 v) {
    if (btRigidBody* b = Simulated(entry_)) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    } else if (!entry_) {
        velocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ ? ToBy(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (btRigidBody* b = Simulated(entry_)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    } else if (!entry_) {
        angularVelocity_ = w;
    }
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

// The record's com is an offset in the body's own axes, so it is turned before it is added: com
// (0, 1, 0) on an object at (5, 0, 0) turned 90 degrees about z lies at (4, 0, 0). Unregistered,
// the object's origin stands in.
Vector3 Rigidbody::worldCenterOfMass() const {
    Vector3 com = entry_ ? ToBy(entry_->com) : Vector3::zero();
    return transform().position() + transform().rotation() * com;
}

void Rigidbody::MovePosition(Vector3 p) {
    // Only the transform is written here; the Bullet body takes the new place when the world
    // syncs.
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(Quaternion q) {
    transform().SetRotation(q);
}

namespace {
// Forces need the body's current shape and place (its inertia, its centre of mass).
btRigidBody* Ready(Rigidbody::Entry* e) {
    btRigidBody* b = Simulated(e);
    if (b) e->world->SyncBody(*e);
    return b;
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = Ready(entry_);
    if (!b) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which cancels Bullet's own
            // division: at mass 2 the inverse is 0.5, so an acceleration of 3 becomes a force of
            // 6. VelocityChange does the same with an impulse.
            b->applyCentralForce(f / b->getInvMass());
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f / b->getInvMass());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    btRigidBody* b = Ready(entry_);
    if (!b) return;
    btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass in world axes, not a world position; a
    // zero arm gives a push without any turning.
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f / b->getInvMass(), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f / b->getInvMass(), rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = Ready(entry_);
    if (!b) return;
    btVector3 t = ToBt(torque);
    // The inertia that turns an angular acceleration (or velocity change) into a torque.
    auto inertia = [&] { return b->getInvInertiaTensorWorld().inverse() * t; };
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(inertia());
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Bullet's torque calls apply the angular factor themselves but setAngularVelocity
            // does not, so it is multiplied in here, axis by axis; a factor of 0 keeps that axis
            // from gaining spin.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Turns the force from the object's axes into world axes, which AddForce expects; scale plays
    // no part.
    AddForce(rotation() * force, mode);
}

bool Rigidbody::IsSleeping() const {
    return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Simulated(entry_)) b->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Simulated(entry_)) {
        // Both velocities are cleared before the state changes, or the body would carry on with
        // its old motion when next woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace by
