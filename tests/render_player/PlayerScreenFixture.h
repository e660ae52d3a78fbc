#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"
#include "support/TestEngine.h"

namespace by {
class GameCore;
class ManageUI;
class RenderSystem;
class Window;
}  // namespace by

namespace by::test {

// The world scene drawn in a hidden window of the given size, as the game draws it, with the
// running game's panel shown.
class PlayerScreenTest : public EngineTest {
  protected:
    void Open(int width, int height);
    void TearDown() override;

    // A world of a known seed, streamed in and landed on.
    void StartSeeded(int seed);
    // The whole world flat at this height, started and landed on.
    void StartFlat(int height);

    // Writes the last frame into the screenshot folder (BLOCKYARD_SCREENSHOT_DIR, else the
    // working folder); returns its path.
    std::string Shot(const std::string& name);
    Texture Frame();
    static Rect ScreenRect(const std::string& name);
    static Color Pixel(const Texture& f, Vector2 p);

    std::shared_ptr<Window> window;
    RenderSystem* render = nullptr;
    GameCore* core = nullptr;
    ManageUI* ui = nullptr;
    int width = 0, height = 0;
};

}  // namespace by::test
