#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace by {

class Animator;
class CharacterController;
class Rigidbody;

// Lets a placed character or car walk about by itself: always forward at a steady speed, a
// new heading now and then within a limited swing of the old one, a smooth turn toward it,
// and its measured speed fed to the animation's "speed". It waits in the air, gravity off,
// while there is no ground below (its chunk not made yet), and leaves everything alone while
// the player rides it.
class Wander : public Component {
  public:
    float speed = 1.0f;
    float directionChangeInterval = 1.0f;
    float maxHeadingChange = 30.0f;
    float current_speed = 0.0f;
    CharacterController* controller = nullptr;
    float heading = 0.0f;
    Vector3 targetRotation;
    Animator* animator = nullptr;
    bool mounted = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    Routine NewHeading();
    void NewHeadingRoutine();

    // The range the next heading is drawn from: within maxChange of the current one and
    // inside 0 to 360, never across it.
    static void HeadingRange(float heading, float maxChange, float& low, float& high);
    // Angles eased from current toward target by the fraction t, as plain numbers.
    static Vector3 EaseAngles(Vector3 current, Vector3 target, float t);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    Rigidbody* body_ = nullptr;
};

}  // namespace by
