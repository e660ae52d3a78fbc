#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "tests/support/TestEngine.h"

namespace by {
class FPController;
class MouseCapture;
class MyInput;
class SteeringButton;
class TouchArea;
}  // namespace by

namespace by::test {

// The running game's panel on a 1280 x 720 screen with the on-screen controls built into it,
// beside a bare player (mouse look and controller, no body or camera). Fingers, keys and the
// mouse go in through the input layer and take effect on the next frame.
class ControlsTest : public EngineTest {
  protected:
    void SetUp() override;

    // Builds the canvas, the panel, the player and the controls as a scene does, and runs
    // the first frame.
    void BuildControls();

    GameObject* Named(const std::string& name) const;
    SteeringButton* Button(const std::string& name) const;
    // The screen point in the middle of a named control.
    Vector2 CentreOf(const std::string& name) const;

    void Touch(int finger, TouchPhase phase, Vector2 at) { Input::InjectTouch(finger, phase, at); }
    void Press(int finger, const std::string& control) {
        Touch(finger, TouchPhase::Began, CentreOf(control));
    }
    void Key(KeyCode k, bool down) { Input::InjectKey(k, down); }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* player = nullptr;
    MouseCapture* capture = nullptr;
    FPController* controller = nullptr;
    MyInput* input = nullptr;
};

}  // namespace by::test
