/*
 * Brings up the world scene in a hidden window and gives the screen tests their tools for starting
 * a world, stepping it, reading pixels and finding widgets. A test calls Open first, since the
 * other helpers use the pointers it fills in, then a Start method, then Frame or Shot.
 */
#include "render_player/PlayerScreenFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "support/GameStatics.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by::test {

void PlayerScreenTest::Open(int w, int h) {
    width = w;
    height = h;
    WindowOptions o;
    o.title = "player screens";
    o.width = w;
    o.height = h;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    window = Window::Open(o, error);
    ASSERT_NE(window, nullptr) << error;
    engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    engine->AddSubsystem(std::make_unique<WindowSystem>(window));
    engine->AddSubsystem(std::make_unique<UiSystem>());
    auto rs = RenderSystem::Create(window, error);
    ASSERT_NE(rs, nullptr) << error;
    // The plain pointer is taken before the move, because the engine owns the render system
    // afterwards.
    render = rs.get();
    engine->AddSubsystem(std::move(rs));
    LoadWorldScene(*engine);
    core = GameCore::instance;
    ui = FindObjectOfType<ManageUI>();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(ui, nullptr);
}

// The borrowed pointer goes first, then the engine with its systems, and only then the fixture's
// hold on the window they draw to. The statics and screen size are put back so that the next test
// does not inherit them.
void PlayerScreenTest::TearDown() {
    render = nullptr;
    EngineTest::TearDown();
    window.reset();
    Draw2D::Clear();
    ResetGameStatics();
    Screen::width = 1280;
    Screen::height = 720;
}

void PlayerScreenTest::StartSeeded(int seed) {
    core->StartEmptyWithSeed(seed);
    ui->SetPanel("pnl_running");
    // Two hundred steps of 0.02 s give the world 4 s to stream in and the player to land.
    Step(200, 0.02f);
}

void PlayerScreenTest::StartFlat(int h) {
    // These settings have to be in place before StartSeeded starts the world.
    core->flat_center_override = true;
    core->flat_center = true;
    core->flat_center_size = 1000;
    core->flat_center_height = h;
    StartSeeded(5);
}

std::string PlayerScreenTest::Shot(const std::string& name) {
    const char* env = std::getenv("BLOCKYARD_SCREENSHOT_DIR");
    std::string dir = env ? env : std::filesystem::current_path().string();
    std::string path =
        dir + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    // A failed write marks the test as failed but does not stop it; the path is returned either
    // way.
    EXPECT_TRUE(render->SaveScreenshot(path));
    return path;
}

Texture PlayerScreenTest::Frame() {
    Step(1, 0.02f);
    return render->renderer().ReadFrame();
}

Rect PlayerScreenTest::ScreenRect(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    // A missing object is recorded as a failure and yields an empty rectangle, so the test can go
    // on.
    if (!go) {
        ADD_FAILURE() << "no shown object " << name;
        return {};
    }
    return go->GetComponent<RectTransform>()->screenRect();
}

Color PlayerScreenTest::Pixel(const Texture& f, Vector2 p) {
    // Rounds down, not towards zero: -0.5 becomes -1 and does not pass for pixel 0.
    return f.GetPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace by::test
