// What wandering characters cost a frame: each one casts for ground, turns, moves its capsule
// and poses its walk.
#include <benchmark/benchmark.h>

#include <vector>

#include "editing/ObjectManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/Host.h"
#include "platform/math/Random.h"
#include "scenes/Scenes.h"
#include "scenes/WorldSettings.h"
#include "world/GameCore.h"

namespace by {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The world scene started on a flat patch, every chunk made, with n farmers walking about the
// player.
class Walkers {
  public:
    explicit Walkers(int n) {
        RunState::ResetAll();
        Debug::SetEcho(false);
        Random::InitState(3);
        CommandLine none;
        CommandLine::SetCurrent(none);
        Host::AddSubsystems(engine, none, true);
        RegisterScenes();
        engine.LoadSceneNow("game");
        GameCore* core = GameCore::instance;
        core->flat_center_override = true;
        core->flat_center = true;
        core->flat_center_size = 1000;
        core->flat_center_height = 12;
        core->StartEmptyWithSeed(world_settings::seed);
        for (int i = 0; i < 60; ++i) engine.Step(kFrame);  // the patch streams in
        ObjectManager* objects = ObjectManager::instance;
        objects->objects_limit = n + 1;
        int farmer = 0;
        for (size_t i = 0; i < objects->standalone_objects.size(); ++i)
            if (objects->standalone_objects[i].object.name() == "farmer") farmer = int(i) + 1;
        for (int i = 0; i < n; ++i) {
            Vector3 at{float(i % 20 - 10) * 2.5f, 14.0f, float(i / 20 - 5) * 2.5f};
            objects->Spawn(farmer, at, Quaternion::identity(), true);
        }
        for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // landed and walking
    }
    Engine engine;
};

void BM_WanderingCharacters(benchmark::State& state) {
    Walkers w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.engine.Step(kFrame);
    state.counters["characters"] = static_cast<double>(state.range(0));
}
// The frame with none is the baseline: the characters' cost is the difference.
BENCHMARK(BM_WanderingCharacters)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace by
