// The interface's work on the processor in a frame where nothing on it changed (the world
// scene's heads-up display and controls checked, their kept draw list reused), in one where a
// label changed (that label drawn again), in one where a picture moved (the canvas laid out
// afresh), and the pointer's hit test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

// Canvases drawn afresh per frame: 0 shows the frames really were quiet.
void CountDrawn(benchmark::State& state, const UiSystem& ui, uint64_t drawnBefore) {
    state.counters["drawn_afresh"] = benchmark::Counter(
        static_cast<double>(ui.canvasesDrawn() - drawnBefore), benchmark::Counter::kAvgIterations);
}

void BM_UiFrameUnchanged(benchmark::State& state) {
    WorldInterface world;
    world.ui->LayoutAndDraw();
    const uint64_t drawn = world.ui->canvasesDrawn();
    for (auto _ : state) {
        world.ui->LayoutAndDraw();
        benchmark::DoNotOptimize(Draw2D::Quads().size());
    }
    CountDrawn(state, *world.ui, drawn);
}
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMicrosecond);

// The first label shown written every frame: that label alone is drawn again each time.
void BM_UiFrameLabelChanged(benchmark::State& state) {
    WorldInterface world;
    Text* label = nullptr;
    for (Canvas* c : Canvas::Live())
        for (GameObject* go : c->transform().Hierarchy())
            if (!label && go->activeInHierarchy()) label = go->GetComponent<Text>();
    if (!label) {
        state.SkipWithError("the world scene shows no label");
        return;
    }
    const uint64_t drawn = world.ui->canvasesDrawn();
    int frame = 0;
    for (auto _ : state) {
        label->text = "Label " + std::to_string(frame++ % 20);
        world.ui->LayoutAndDraw();
        benchmark::DoNotOptimize(Draw2D::Quads().size());
    }
    CountDrawn(state, *world.ui, drawn);
}
BENCHMARK(BM_UiFrameLabelChanged)->Unit(benchmark::kMicrosecond);

// The first picture shown moved every frame: its canvas is laid out and drawn afresh each
// time (after a few such frames without watching it, as a dragged slider would be).
void BM_UiFramePictureMoved(benchmark::State& state) {
    WorldInterface world;
    RectTransform* moved = nullptr;
    for (Canvas* c : Canvas::Live())
        for (GameObject* go : c->transform().Hierarchy())
            if (!moved && go->activeInHierarchy() && go->GetComponent<Image>())
                moved = go->GetComponent<RectTransform>();
    if (!moved) {
        state.SkipWithError("the world scene shows no picture");
        return;
    }
    const Vector2 at = moved->anchoredPosition();
    const uint64_t drawn = world.ui->canvasesDrawn();
    int frame = 0;
    for (auto _ : state) {
        moved->SetAnchoredPosition(at + Vector2{static_cast<float>(frame++ % 20), 0});
        world.ui->LayoutAndDraw();
        benchmark::DoNotOptimize(Draw2D::Quads().size());
    }
    CountDrawn(state, *world.ui, drawn);
}
BENCHMARK(BM_UiFramePictureMoved)->Unit(benchmark::kMicrosecond);

// What the pointer costs each frame while it rests over the interface (a free mouse asks
// what is under it every frame): one hit test at the screen's centre.
void BM_UiPointerHitTest(benchmark::State& state) {
    WorldInterface world;
    world.ui->LayoutAndDraw();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAt({640, 360}));
}
BENCHMARK(BM_UiPointerHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace by
