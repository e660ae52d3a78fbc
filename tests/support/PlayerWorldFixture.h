#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "tests/support/TestEngine.h"

namespace by {
class CharacterController;
class FPController;
class GameCore;
class ManageUI;
class MyInput;
}  // namespace by

namespace by::test {

// The shipped world scene with physics and the interface, its world flat and running, the
// running panel shown, the player standing in the middle of the first chunk. Frames step at
// the physics step (one physics step per frame) unless a test says otherwise.
class PlayerWorldTest : public EngineTest {
  public:
    static constexpr float kDt = 0.02f;
    static constexpr int kGround = 16;  // the top cell of the flat world
    // The surface's height and the player's height standing on it (the object sits at the
    // capsule's centre).
    static constexpr float kSurface = kGround + 1.0f;

  protected:
    void SetUp() override;

    // Flattens the world, starts it, shows the running panel and lets the player land.
    void StartFlatWorld();
    // Frames until the player stands; false when they never do.
    bool Land(int maxFrames = 300);
    void Frames(int n) { Step(n, kDt); }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // Puts the player somewhere at once, at rest, facing +z.
    void Place(Vector3 position);
    float FeetY() const;
    bool Grounded() const;
    Vector3 Position() const { return player->transform().position(); }

    // A block in a cell of the world (any chunk already made), shown and solid at once.
    void SetBlock(int x, int y, int z, const std::string& name);
    // Cells from one corner (x, z) to the other, both included, raised `height` cells above
    // the ground.
    void Raise(Vector2Int from, Vector2Int to, int height, const std::string& name = "stone");

    void Hold(KeyCode k) { Input::InjectKey(k, true); }
    void Let(KeyCode k) { Input::InjectKey(k, false); }

    GameCore* core = nullptr;
    ManageUI* ui = nullptr;
    GameObject* player = nullptr;
    FPController* fp = nullptr;
    CharacterController* capsule = nullptr;
    MyInput* input = nullptr;
};

}  // namespace by::test
