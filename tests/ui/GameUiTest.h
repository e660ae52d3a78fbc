#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "tests/support/TestEngine.h"

namespace by {
class GameCore;
class ManageUI;
}  // namespace by

namespace by::test {

// An engine with the interface on a screen of the test's size (1280 x 720 unless changed).
class UiEngineTest : public EngineTest {
  protected:
    void SetUp() override;
    static void SetScreen(int w, int h);

    // A click with the mouse at a screen point: move there, press, release, a frame each.
    void ClickAt(Vector2 p);
    // A click in the middle of the named active object (laid out by a frame first).
    void Click(const std::string& name);
    void PressKey(KeyCode k);
    static Vector2 CentreOf(const GameObject& go);
};

// The world scene as the game loads it, not started yet.
class GameUiTest : public UiEngineTest {
  protected:
    void SetUp() override;

    // A panel of the scene's panel manager by name, shown or hidden.
    GameObject* Panel(const std::string& name) const;
    // Any object of the scene by name, active or not.
    static GameObject* FindAny(const std::string& name);

    GameCore* core = nullptr;
    ManageUI* ui = nullptr;
};

}  // namespace by::test
