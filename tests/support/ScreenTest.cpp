/*
 * Builds an engine that draws into a hidden window and turns what it drew into image files and
 * pixel colours. OpenScreen has to succeed before Shot is used, because it stores the render
 * pointer and the size that Shot reads. TearDown undoes it in the opposite order: pointer, engine,
 * then window.
 */
#include "tests/support/ScreenTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/host/DisplayKeys.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace by::test {

std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

std::string ScreenshotPath(const std::string& name, int width, int height) {
    const char* env = std::getenv("BLOCKYARD_SCREENSHOT_DIR");
    std::string dir = env ? env : std::filesystem::current_path().string();
    return dir + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

void ScreenTest::OpenScreen(const std::string& title, int w, int h, bool withPhysics) {
    width = w;
    height = h;
    WindowOptions o;
    o.title = title;
    o.width = w;
    o.height = h;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    // A failed ASSERT returns from this method only, so the calling test runs on unless it checks
    // for a fatal failure itself.
    window = Window::Open(o, error);
    ASSERT_NE(window, nullptr) << error;
    if (withPhysics) engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    engine->AddSubsystem(std::make_unique<WindowSystem>(window));
    engine->AddSubsystem(std::make_unique<UiSystem>());
    auto rs = RenderSystem::Create(window, error);
    ASSERT_NE(rs, nullptr) << error;
    // The plain pointer is taken before the move below empties rs. From then on the engine owns
    // the render system.
    render = rs.get();
    engine->AddSubsystem(std::make_unique<DisplayKeys>(render));
    engine->AddSubsystem(std::move(rs));
}

void ScreenTest::TearDown() {
    render = nullptr;
    // The engine's services go before the window they draw into.
    EngineTest::TearDown();
    window.reset();
}

std::string ScreenTest::Shot(const std::string& name) {
    std::string path = ScreenshotPath(name, width, height);
    EXPECT_TRUE(render->SaveScreenshot(path));
    return path;
}

Color ScreenTest::Pixel(const Texture& f, Vector2 p) {
    // Floor rounds down where a bare cast cuts toward zero: -0.5 becomes pixel -1, not 0.
    return f.GetPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace by::test
