// What the sun's shadows cost a frame of the world scene at 1280 x 720: the same streamed
// world drawn with no shadows, hard and soft ones, in a hidden window. Under a software
// renderer the video card's work is processor time, so wall time per frame is the measure.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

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

// The three modes taken turn about in one world, a few frames of each at a time, timed by
// the processor time of the whole process (the software renderer's threads too): the load
// of other programs then falls on the modes alike, and time spent waiting for the core is
// not counted. Counters: each mode's median frame over the rounds and its fastest, in ms,
// and hard and soft against none.
void BM_WorldShadowModesAlternating(benchmark::State& state) {
    DrawnWorld world;
    std::string error;
    if (!world.Open(3, error)) {
        state.SkipWithError(error.empty() ? "no sun in the world scene" : error.c_str());
        return;
    }
    constexpr int kRounds = 12, kFrames = 8;
    std::vector<double> ms[3];
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int mode = 0; mode < 3; ++mode) {
                Light::main()->shadows = static_cast<LightShadows>(mode);
                world.Frame();  // a switch may draw the mode's map; not what is measured
                double start = ProcessMs();
                for (int i = 0; i < kFrames; ++i) world.Frame();
                ms[mode].push_back((ProcessMs() - start) / kFrames);
            }
        }
    }
    const char* names[3] = {"none", "hard", "soft"};
    double median[3];
    for (int mode = 0; mode < 3; ++mode) {
        std::vector<double>& t = ms[mode];
        std::sort(t.begin(), t.end());
        median[mode] = t[t.size() / 2];
        state.counters[std::string(names[mode]) + "Ms"] = median[mode];
        state.counters[std::string(names[mode]) + "FastestMs"] = t.front();
    }
    state.counters["hardToNone"] = median[1] / median[0];
    state.counters["softToNone"] = median[2] / median[0];
}
BENCHMARK(BM_WorldShadowModesAlternating)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace by
