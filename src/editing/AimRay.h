#pragma once

#include "platform/physics/Physics.h"

namespace by {

class Image;

// Where the player aims: through the crosshair, or through the mouse pointer while builder
// edit mode is on, when the reach is five times as long.
struct AimRay {
    // The screen point the aim goes through: the mouse pointer in edit mode, else the
    // crosshair's centre (the middle of the screen when there is no crosshair).
    static Vector3 ScreenPoint(const Image* crosshair, bool editMode);
    // A ray from the main camera through the screen point, cast up to the reach; false when
    // it hits nothing or there is no camera.
    static bool Cast(const Image* crosshair, float rayLength, bool editMode, RaycastHit& hit);
    // Builder edit mode of the scene's builder (off when there is none).
    static bool EditMode();
};

}  // namespace by
