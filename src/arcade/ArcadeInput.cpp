/*
 * Turns the on-screen buttons or the wheel into h and v once a frame. Ramp works out the next
 * value from the last one, and the results stay in the fields for code that finds them through
 * instance.
 */
#include "arcade/ArcadeInput.h"

#include "arcade/SteeringWheel.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/SteeringButton.h"

namespace by {

void ArcadeInput::Awake() {
    instance = this;
}

void ArcadeInput::OnDestroy() {
    // Only the current holder clears the pointer, so an older object going away does not wipe a
    // newer one's claim.
    if (instance == this) instance = nullptr;
}

void ArcadeInput::Start() {
    v = h = 0.0f;
}

float ArcadeInput::Ramp(float value, bool plus, bool minus, float dt) const {
    if (plus) return value < 1.0f ? value + dt * sensitivity : 1.0f;
    if (minus) return value > -1.0f ? value - dt * sensitivity : -1.0f;
    float back = dt * goBackRate;
    // A rest no larger than one step becomes exactly 0 instead of swinging past it: with a step of
    // 0.02, 0.05 goes to 0.03, then 0.01, then 0.
    if (Mathf::Abs(value) > back) return value - Mathf::Sign(value) * back;
    return 0.0f;
}

void ArcadeInput::LateUpdate() {
    float dt = Time::deltaTime;
    bool throttleButtons = btn_up && btn_down;
    if (use_buttons) {
        if (btn_left && btn_right) h = Ramp(h, btn_right->is_pressed, btn_left->is_pressed, dt);
        if (throttleButtons) v = Ramp(v, btn_up->is_pressed, btn_down->is_pressed, dt);
    } else if (use_wheel) {
        // Counter-clockwise on the screen steers left.
        if (wheel) h = -wheel->lerp_angle;
        if (throttleButtons) v = Ramp(v, btn_up->is_pressed, btn_down->is_pressed, dt);
    }
}

}  // namespace by
