// Speed of the arcade level: a fixed physics step with 60 rocks on the platform while the
// bulldozer shoves through them, and a whole frame of the running level.
#include <benchmark/benchmark.h>

#include <memory>

#include "arcade/ArcadeInput.h"
#include "arcade/Bulldozer.h"
#include "arcade/Exec.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "world/GlobalVars.h"

namespace by {
namespace {

constexpr int kRocks = 60;

// Level 1 running, with no rocks of its own dropping: the 60 rocks are the benchmark's, of
// every size, in rows across the middle, some still falling and tumbling onto the others.
struct RunningLevel {
    std::unique_ptr<Engine> engine;
    Exec* exec = nullptr;
    GameObject* dozer = nullptr;

    RunningLevel() {
        RunState::ResetAll();
        Debug::SetEcho(false);
        Screen::width = 1280;
        Screen::height = 720;
        engine = std::make_unique<Engine>();
        engine->AddSubsystem(std::make_unique<InputSystem>());
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
        CommandLine::SetCurrent(CommandLine());
        RegisterScenes();
        Random::InitState(99);
        engine->LoadSceneNow("level_1");
        engine->RunFrames(1, 1.0f / 60.0f);
        exec = FindObjectOfType<Exec>();
        exec->spawnTime = 1e9f;
        exec->rocksLimit = 1000;
        dozer = &FindObjectOfType<Bulldozer>()->gameObject();
        GameObject::FindWithTag("Exec")->SendMessage("OnStartButton");
        for (int i = 0; i < kRocks; ++i) {
            float x = -9.0f + 2.2f * static_cast<float>(i % 10);
            float z = -4.0f + 2.6f * static_cast<float>(i / 10);
            float y = i % 4 == 0 ? 3.0f : 0.0f;  // a quarter drop onto the rest
            const Template& t = exec->rocksPfb[static_cast<size_t>(i) % exec->rocksPfb.size()];
            Instantiate(t, {x, y, z}, Quaternion::identity());
        }
        dozer->transform().SetPosition({0.0f, 0.0f, -9.0f});
        engine->RunFrames(10, 1.0f / 60.0f);
    }
    ~RunningLevel() {
        engine.reset();
        RunState::ResetAll();
    }
};

// One fixed step while the blade moves as it does at full throttle on a curve through the
// rows: 6 units a second, turning 1.4 degrees a frame.
void BM_ArcadePhysicsStep(benchmark::State& state) {
    RunningLevel level;
    PhysicsWorld* world = level.engine->GetSubsystem<PhysicsWorld>();
    Transform& t = level.dozer->transform();
    int step = 0;
    for (auto _ : state) {
        t.Rotate({0.0f, 1.4f, 0.0f}, Space::Self);
        t.Translate(t.forward() * (6.0f * 0.02f), Space::World);
        world->FixedStep(0.02f);
        // Woken as the game wakes them, about once a frame.
        if (++step % 2 == 0)
            for (GameObject* rock : GameObject::FindGameObjectsWithTag("Rock"))
                if (auto* rb = rock->GetComponent<Rigidbody>(); rb && rb->IsSleeping())
                    rb->WakeUp();
    }
    state.counters["rocks"] =
        static_cast<double>(GameObject::FindGameObjectsWithTag("Rock").size());
}
BENCHMARK(BM_ArcadePhysicsStep)->Unit(benchmark::kMicrosecond);

// A whole frame at 60 a second, the player holding forward and right: the bulldozer circles
// through the rocks, the level's components run, the interface is laid out.
void BM_ArcadeFrame(benchmark::State& state) {
    RunningLevel level;
    Input::InjectKey(KeyCode::UpArrow, true);
    Input::InjectKey(KeyCode::RightArrow, true);
    for (auto _ : state) level.engine->RunFrames(1, 1.0f / 60.0f);
    state.counters["rocks"] =
        static_cast<double>(GameObject::FindGameObjectsWithTag("Rock").size());
}
BENCHMARK(BM_ArcadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace by
