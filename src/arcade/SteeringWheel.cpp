/*
 * Turns pointer drags into a wheel angle and a steering value between -1 and 1. A press stores the
 * starting bearing, each drag adds the change since the last one, and a release lets Update wind
 * the angle back.
 */
#include "arcade/SteeringWheel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

namespace by {

namespace {
// A step this large between two pointer events is the bearing wrapping past 0/360, not a turn.
constexpr float kSeamJump = 170.0f;
}  // namespace

void SteeringWheel::Start() {
    if (!image) image = gameObject().GetComponent<Image>();
}

float SteeringWheel::PointPairToBearingDegrees(Vector2 startingPoint, Vector2 endingPoint) {
    float degrees =
        std::atan2(endingPoint.y - startingPoint.y, endingPoint.x - startingPoint.x) * 57.29578f;
    // atan2 gives -180 to 180, so -90 becomes 270 and 0 becomes 360.
    return degrees <= 0.0f ? degrees + 360.0f : degrees;
}

float SteeringWheel::BearingOf(Vector2 pointer) const {
    Vector3 centre = (image ? image->transform() : transform()).position();
    // The line runs from the pointer to the centre, half a turn off the finger's own bearing; only
    // differences are used, so the offset cancels.
    return PointPairToBearingDegrees(pointer, {centre.x, centre.y});
}

void SteeringWheel::OnPointerDown(PointerEventData& eventData) {
    prev_angle = BearingOf(eventData.position);
    released = false;
}

void SteeringWheel::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The wheel turns with the first pixel the finger moves.
    eventData.useDragThreshold = false;
}

void SteeringWheel::OnDrag(PointerEventData& eventData) {
    released = false;
    float b = BearingOf(eventData.position);
    float d = b - prev_angle;
    // Stored even when the turn is refused below, so dragging past the limit does not build up a
    // jump.
    prev_angle = b;
    float next = total_angle + d;
    if (next <= -max_angle || next >= max_angle) return;
    if (Mathf::Abs(d) < kSeamJump) total_angle = next;
    ShowTurn();
}

void SteeringWheel::OnPointerUp(PointerEventData& /*eventData*/) {
    released = true;
}

void SteeringWheel::OnDisable() {
    released = true;
}

void SteeringWheel::Update() {
    if (released) {
        float step = return_speed * Time::deltaTime;
        // At 300 degrees a second a 0.02 s frame steps 6, so an angle of 4 goes straight to 0
        // instead of swinging past it.
        if (Mathf::Abs(total_angle) <= step)
            total_angle = 0.0f;
        else
            total_angle -= Mathf::Sign(total_angle) * step;
        ShowTurn();
    }
    lerp_angle = max_angle != 0.0f ? total_angle / max_angle : 0.0f;
}

void SteeringWheel::ShowTurn() {
    if (image) image->transform().SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, total_angle}));
}

}  // namespace by
