/*
 * Passes the subsystem's calls on to Impl, which holds the Bullet world and the lists of colliders
 * and bodies. Keeping these in Impl leaves Bullet's types out of the public header.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    // Checked before Instance() so that callers get null when there is no engine.
    if (!Engine::Exists()) return nullptr;
    return Engine::Instance().GetSubsystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::Register(Collider& c) {
    impl_->Add(c);
}
void PhysicsWorld::Unregister(Collider& c) {
    impl_->Remove(c);
}
void PhysicsWorld::Register(Rigidbody& rb) {
    impl_->Add(rb);
}
void PhysicsWorld::Unregister(Rigidbody& rb) {
    impl_->Remove(rb);
}
void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::simulationObjectCount() const {
    return impl_->world.getNumCollisionObjects();
}

}  // namespace by
