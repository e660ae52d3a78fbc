/*
 * Turns the object on each physics step, then moves it along the forward direction it has just
 * turned to.
 */
#include "arcade/BulldozerRb.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace by {

void BulldozerRb::Start() {
    rb = gameObject().GetComponent<Rigidbody>();
}

void BulldozerRb::FixedUpdate() {
    // Not scaled by time: Vrot is degrees per step, so 1 at full axis and 50 steps a second turns
    // 50 degrees a second.
    transform().Rotate({0.0f, Input::GetAxis("Horizontal") * Vrot, 0.0f}, Space::Self);
    transform().Translate(
        transform().forward() * (Input::GetAxis("Vertical") * Vmax * Time::deltaTime),
        Space::World);
}

}  // namespace by
