// What wandering characters cost a frame: each one turns, moves its capsule and poses its walk.
// The counters tell whether the crowd looks like one in the game: spread out (the mean
// distance to the nearest other one), walking (the share moving at more than half their
// speed), turning (the share whose heading changed during the run) and on the ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "HeadlessGame.h"
#include "editing/ObjectManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/Host.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/Wander.h"
#include "scenes/Scenes.h"
#include "scenes/WorldSettings.h"
#include "world/GameCore.h"

namespace by {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The world scene started on a flat patch (or on the generated hills), every chunk made, with
// n farmers walking about the player, each set down on the ground where it stands.
class Walkers {
  public:
    Walkers(int n, bool flat) {
        bench::PrepareHeadlessGame(engine);
        Random::InitState(3);
        engine.LoadSceneNow("game");
        GameCore* core = GameCore::instance;
        core->flat_center_override = true;
        core->flat_center = flat;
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
            Vector3 at{float(i % 20 - 10) * 2.5f, 100.0f, float(i / 20 - 5) * 2.5f};
            RaycastHit ground;
            if (Physics::Raycast(at, Vector3::down(), ground, 200.0f)) at.y = ground.point.y + 0.2f;
            GameObject* go = objects->Spawn(farmer, at, Quaternion::identity(), true);
            if (go) crowd.push_back(go->GetComponent<Wander>());
        }
        for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // landed and walking
        for (Wander* w : crowd) headings.push_back(w->heading);
    }

    void Report(benchmark::State& state) const {
        double nearest = 0.0;
        int walking = 0, turned = 0, grounded = 0;
        for (size_t i = 0; i < crowd.size(); ++i) {
            Vector3 p = crowd[i]->transform().position();
            float best = std::numeric_limits<float>::max();
            for (size_t j = 0; j < crowd.size(); ++j)
                if (j != i)
                    best = std::min(best, (crowd[j]->transform().position() - p).magnitude());
            nearest += best;
            if (crowd[i]->current_speed > 0.5f * crowd[i]->speed) ++walking;
            if (crowd[i]->heading != headings[i]) ++turned;
            if (crowd[i]->controller->isGrounded()) ++grounded;
        }
        double n = std::max<double>(1.0, static_cast<double>(crowd.size()));
        state.counters["characters"] = static_cast<double>(crowd.size());
        state.counters["nearest_m"] = nearest / n;
        state.counters["walking"] = walking / n;
        state.counters["turned"] = turned / n;
        state.counters["grounded"] = grounded / n;
    }

    Engine engine;
    std::vector<Wander*> crowd;
    std::vector<float> headings;
};

void BM_WanderingCharacters(benchmark::State& state) {
    Walkers w(static_cast<int>(state.range(0)), true);
    for (auto _ : state) w.engine.Step(kFrame);
    w.Report(state);
}
// The frame with none is the baseline: the characters' cost is the difference.
BENCHMARK(BM_WanderingCharacters)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

// The same crowd on the generated hills: slopes, steps and walls to slide along.
void BM_WanderingCharactersOnHills(benchmark::State& state) {
    Walkers w(static_cast<int>(state.range(0)), false);
    for (auto _ : state) w.engine.Step(kFrame);
    w.Report(state);
}
BENCHMARK(BM_WanderingCharactersOnHills)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace by
