/*
 * Injects a move, a press and a release of mouse button 0, with one engine frame after each to
 * keep them apart.
 */
#include "tests/support/Pointer.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace by::test {

void ClickAt(Engine& engine, Vector2 p) {
    constexpr float kFrame = 1.0f / 60.0f;
    Input::InjectMouseMove(p);
    engine.RunFrames(1, kFrame);
    Input::InjectMouseButton(0, true);
    engine.RunFrames(1, kFrame);
    Input::InjectMouseButton(0, false);
    engine.RunFrames(1, kFrame);
}

}  // namespace by::test
