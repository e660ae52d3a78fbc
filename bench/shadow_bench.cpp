// What the sun's shadows cost a frame of the world scene at 1280 x 720: the same streamed
// world drawn with no shadows, hard and soft ones, in a hidden window. Under a software
// renderer the video card's work is processor time, so wall time per frame is the measure.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "scenes/Scenes.h"
#include "world/GameCore.h"

namespace by {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The world scene drawn into a hidden 1280 x 720 window, streamed in before measuring.
class DrawnWorld {
  public:
    bool Open(int viewDistance, std::string& error) {
        RunState::ResetAll();
        Debug::SetEcho(false);
        // A folder of its own, so that no player's settings or saves change what is drawn.
        char dir[] = "/tmp/blockyard-bench-XXXXXX";
        if (const char* made = mkdtemp(dir)) {
            folder_ = made;
            Application::SetPersistentDataPath(folder_);
        }
        WindowOptions o;
        o.title = "shadow bench";
        o.width = 1280;
        o.height = 720;
        o.hidden = true;
        o.vsync = false;
        window_ = Window::Open(o, error);
        if (!window_) return false;
        engine_ = std::make_unique<Engine>();
        engine_->AddSubsystem(std::make_unique<PhysicsWorld>());
        engine_->AddSubsystem(std::make_unique<WindowSystem>(window_));
        engine_->AddSubsystem(std::make_unique<UiSystem>());
        auto rs = RenderSystem::Create(window_, error);
        if (!rs) return false;
        render_ = rs.get();
        engine_->AddSubsystem(std::move(rs));
        CommandLine line;
        error = line.Parse({"--view-distance", std::to_string(viewDistance)});
        if (!error.empty()) return false;
        CommandLine::SetCurrent(line);
        RegisterScenes();
        engine_->LoadSceneNow("game");
        engine_->RunFrames(1, kFrame);  // starts the scene's components
        if (!GameCore::instance) return false;
        GameCore::instance->StartEmptyWithSeed(1234);
        // Long enough for the patch around the player to stream in and settle.
        engine_->RunFrames(240 + 8 * viewDistance * viewDistance, kFrame);
        return Light::main() != nullptr;
    }
    ~DrawnWorld() {
        engine_.reset();
        window_.reset();
        RunState::ResetAll();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    void Frame() { engine_->RunFrames(1, kFrame); }
    const RenderStats& stats() const { return render_->renderer().stats(); }

  private:
    std::shared_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    std::string folder_;
};

void BM_WorldShadows(benchmark::State& state) {
    DrawnWorld world;
    std::string error;
    if (!world.Open(static_cast<int>(state.range(1)), error)) {
        state.SkipWithError(error.empty() ? "no sun in the world scene" : error.c_str());
        return;
    }
    Light::main()->shadows = static_cast<LightShadows>(state.range(0));
    world.Frame();
    double shadowDraws = 0, draws = 0;
    for (auto _ : state) {
        world.Frame();
        shadowDraws += world.stats().shadowDrawCalls;
        draws += world.stats().drawCalls;
    }
    // Draws into the shadow map a frame: none once the kept map is reused.
    state.counters["shadowDraws"] =
        benchmark::Counter(shadowDraws, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}
// Shadows 0 none, 1 hard, 2 soft; at the shipped view distance and at the farthest.
BENCHMARK(BM_WorldShadows)
    ->ArgNames({"shadows", "view"})
    ->ArgsProduct({{0, 1, 2}, {3, 12}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace by
