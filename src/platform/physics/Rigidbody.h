#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace by {

// How AddForce and its kin apply a vector: Force and Acceleration act over the next physics
// step (Acceleration ignores the mass), Impulse and VelocityChange act at once
// (VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(c)) == static_cast<unsigned>(c);
}

// A simulated body: its solid colliders (on this object and below it, up to another rigid
// body) make its shape, it falls under Physics::gravity unless useGravity is off, and after
// each physics step it moves its object. A kinematic body is not simulated: it follows its
// transform and pushes others. Moving the object's transform from game code teleports the
// body (keeping its velocity). The settings fields take effect at the next physics step.
class Rigidbody : public Component {
  public:
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;  // per second: velocity loses about drag x dt of itself each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 w);

    Vector3 position() const;
    Quaternion rotation() const;
    // The centre of mass: the volume-weighted centre of the body's colliders.
    Vector3 worldCenterOfMass() const;
    // Moves the object there; a kinematic body carries what it pushes along.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // A body that rested for a while sleeps: it stops moving until something hits it, a force
    // is added or WakeUp is called.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // The physics world's record of this body while it is registered; opaque to game code.
    struct Entry;
    Entry* entry() const { return entry_; }

  private:
    friend struct PhysicsWorld::Impl;
    Entry* entry_ = nullptr;
    // Kept while no physics world holds the body, handed over when one takes it.
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace by
