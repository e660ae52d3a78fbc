#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"
#include "tests/support/TestEngine.h"

namespace by {
class RenderSystem;
class Window;
}  // namespace by

namespace by::test {

// A window size for tests run at several screen sizes.
struct ScreenSize {
    int w, h;
};

// "1280x720": the instance name of a test run at that size.
std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info);

// Where a screenshot goes: "<name>_<w>x<h>.png" in BLOCKYARD_SCREENSHOT_DIR, else in the
// working folder, so a run can collect every screen for a look by eye.
std::string ScreenshotPath(const std::string& name, int width, int height);

// An engine drawing into a hidden window, as the game draws.
class ScreenTest : public EngineTest {
  protected:
    void TearDown() override;

    // Opens the window and adds the window, interface and render services (physics first when
    // asked, as the game orders them). Fails the test when there is no display or OpenGL.
    void OpenScreen(const std::string& title, int w, int h, bool withPhysics);

    // Writes the last frame as a screenshot of this size; returns its path.
    std::string Shot(const std::string& name);
    static Color Pixel(const Texture& f, Vector2 p);

    std::shared_ptr<Window> window;
    RenderSystem* render = nullptr;
    int width = 0, height = 0;
};

}  // namespace by::test
