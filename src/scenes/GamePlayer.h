#pragma once
#include "platform/math/Color.h"

namespace by {

class GameObject;

// The world scene's player: an upright capsule moved by the first-person controller, the
// desktop mouse look, and the main camera at eye height, whose background is the sky.
GameObject* BuildPlayer(Color sky);

}  // namespace by
