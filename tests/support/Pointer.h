#pragma once
#include "platform/math/Vector2.h"

namespace by {
class Engine;
}  // namespace by

namespace by::test {

// A click with the mouse at a screen point as a player makes one: move there, press,
// release, a frame (at 60 a second) after each, so hover, press and click are all seen.
void ClickAt(Engine& engine, Vector2 p);

}  // namespace by::test
