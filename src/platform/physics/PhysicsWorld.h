#pragma once
#include <memory>

#include "platform/core/Subsystem.h"

namespace by {

class Collider;
class Rigidbody;

// The physics subsystem: owns the simulated world, steps it once per fixed step (so the time
// scale applies) and right after each step calls OnTriggerEnter, OnTriggerExit and
// OnCollisionEnter on the components involved. Colliders and rigid bodies join it when they
// are switched on (or when the world is added) and leave it when they are switched off,
// deactivated or destroyed. Physics:: queries and character controllers find it through the
// engine; with none added, casts find nothing and controllers move without colliding.
class PhysicsWorld : public Subsystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The engine's physics world, or null.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void SyncTransforms();

    // What is in the world: registered colliders and bodies, and Bullet's own objects.
    int colliderCount() const;
    int bodyCount() const;
    int simulationObjectCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
