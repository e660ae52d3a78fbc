#pragma once
#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "tests/support/TestEngine.h"

namespace by {
class Bulldozer;
class Exec;
class GameObject;
}  // namespace by

namespace by::test {

// An engine with physics and the interface, as a level runs headless at 1280 x 720.
class ArcadeTest : public EngineTest {
  protected:
    void SetUp() override;

    // Opens "level_<n>" as the game does, and runs its first frame.
    void OpenLevel(int level = 1);
    // The start button's message, then one frame.
    void StartGame();

    Exec& exec() const;
    GameObject& bulldozer() const;
    // The canvas on screen (there is exactly one of the three), by its object's name.
    std::string CanvasName() const;
    int CanvasCount() const;
    // A rock from the level's first template, resting at p (y is the platform's top).
    GameObject* PlaceRock(Vector3 p, int templateIndex = 0) const;
    // The screen point of an interface object's centre.
    static Vector2 CentreOf(const std::string& objectName);
};

}  // namespace by::test
