/*
 * Turns a screen point into a ray from the main camera and casts it against the physics world; the
 * caller passes the edit mode in, and it selects both the screen point and the reach.
 */
#include "editing/AimRay.h"

#include "editing/MyBuilder.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace by {

namespace {
constexpr float kEditModeReach = 5.0f;
}

Vector3 AimRay::ScreenPoint(const Image* crosshair, bool editMode) {
    if (editMode) return Input::mousePosition();
    if (crosshair) {
        if (auto* rect = crosshair->gameObject().GetComponent<RectTransform>()) {
            Vector2 c = rect->screenRect().center();
            return {c.x, c.y, 0.0f};
        }
    }
    // Also reached when the crosshair has no RectTransform.
    return {Screen::width * 0.5f, Screen::height * 0.5f, 0.0f};
}

bool AimRay::Cast(const Image* crosshair, float rayLength, bool editMode, RaycastHit& hit) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay(ScreenPoint(crosshair, editMode));
    // A ray length of 6 reaches 30 in edit mode.
    float reach = editMode ? rayLength * kEditModeReach : rayLength;
    return Physics::Raycast(ray.origin, ray.direction, hit, reach);
}

bool AimRay::EditMode() {
    return MyBuilder::instance && MyBuilder::instance->edit_mode;
}

}  // namespace by
