// The interface's work on the processor in a frame where nothing on it changed: the world
// scene's heads-up display and controls laid out and put into the draw list.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace by {
namespace {

struct WorldInterface {
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;

    WorldInterface() {
        RunState::ResetAll();
        Debug::SetEcho(false);
        Screen::width = 1280;
        Screen::height = 720;
        engine = std::make_unique<Engine>();
        engine->AddSubsystem(std::make_unique<InputSystem>());
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
        ui = engine->GetSubsystem<UiSystem>();
        CommandLine::SetCurrent(CommandLine());
        RegisterScenes();
        engine->LoadSceneNow("game");
        // Long enough for the patch around the player to stream in and the display to settle.
        engine->RunFrames(240, 1.0f / 60.0f);
    }
    ~WorldInterface() {
        engine.reset();
        RunState::ResetAll();
    }
};

void BM_UiFrameUnchanged(benchmark::State& state) {
    WorldInterface world;
    for (auto _ : state) {
        world.ui->LayoutAndDraw();
        benchmark::DoNotOptimize(Draw2D::Quads().size());
    }
}
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace by
