// Saving and loading a big world: 1,000,000 recorded changes and 200 placed objects, through
// the world scene's own save and load, files on the disk of the data folder included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "editing/AddDelCubes.h"
#include "editing/ObjectManager.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/Host.h"
#include "scenes/Scenes.h"
#include "world/GameCore.h"

namespace by {
namespace {

// Fill adds records in rows of 25, so this has to stay a multiple of 25 for the total to match:
// 1,000,000 makes 40,000 rows.
constexpr int kChanges = 1'000'000;
constexpr int kObjects = 200;

class BigWorld {
  public:
    BigWorld() {
        RunState::ResetAll();
        Debug::SetEcho(false);
        char dir[] = "/tmp/blockyard-bench-XXXXXX";
        folder = mkdtemp(dir);
        Application::SetPersistentDataPath(folder);
        CommandLine none;
        CommandLine::SetCurrent(none);
        Host::AddSubsystems(engine, none, true);
        RegisterScenes();
        engine.LoadSceneNow("game");
        core = GameCore::instance;
        editor = core->gameObject().GetComponent<AddDelCubes>();
        // One frame runs before the world is started, so that the scene's components have started
        // by then.
        engine.Step(1.0f / 60.0f);
        core->StartEmptyWithSeed(1234);
        Fill();
    }
    ~BigWorld() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Edits spread over a square of 40 x 40 chunks, made as players make them: rows of a box
    // fill or a wall, 25 cells along x in one chunk, each row somewhere else.
    void Fill() {
        // A fixed seed repeats the same edits on each run, so that timings can be compared.
        std::mt19937 rng(7);
        // The chunk range of -20 to 19 has 40 values, which times 25 gives origins from -500 to
        // 475.
        std::uniform_int_distribution<int> cell(0, 24), height(0, 99), chunk(-20, 19);
        std::uniform_int_distribution<int> block(1, 40), rot(0, 3);
        for (int i = 0; i < kChanges; i += 25) {
            float y = float(height(rng)), z = float(cell(rng));
            Vector2 origin{float(chunk(rng) * 25), float(chunk(rng) * 25)};
            auto b = static_cast<uint8_t>(block(rng));
            // The row shares its height, z, chunk and block; only the rotation is drawn anew for
            // each cell.
            for (int x = 0; x < 25; ++x)
                editor->changes.push_back(
                    Change({float(x), y, z}, origin, b, static_cast<uint8_t>(rot(rng))));
        }
        ObjectManager* objects = ObjectManager::instance;
        objects->objects_limit = kObjects * 2;
        int kinds = static_cast<int>(objects->standalone_objects.size());
        // Kinds are taken in turn from 1, on a grid 20 wide and 10 deep: object 45 stands at x
        // 7.75, z 5, turned 225 degrees (1665 % 360).
        for (int i = 0; i < kObjects; ++i)
            objects->Spawn(1 + i % kinds,
                           {float(i % 20) * 1.5f + 0.25f, 17.0f, float(i / 20) * 2.5f},
                           Quaternion::Euler(0, float(i * 37 % 360), 0), false);
    }

    Engine engine;
    GameCore* core = nullptr;
    AddDelCubes* editor = nullptr;
    std::string folder;
};

// Built on the first call and shared by both benchmarks; each calls it before its timed loop, so
// building is not measured.
BigWorld& World() {
    static BigWorld world;
    return world;
}

void BM_SaveWorld(benchmark::State& state) {
    BigWorld& w = World();
    for (auto _ : state) w.core->SaveToPersistent();
    state.counters["changes"] = static_cast<double>(w.editor->changes.size());
    state.counters["MB"] =
        static_cast<double>(std::filesystem::file_size(w.folder + "/obdata.txt")) / 1e6;
}
BENCHMARK(BM_SaveWorld)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_LoadWorld(benchmark::State& state) {
    BigWorld& w = World();
    // Saved once untimed, so that there is a save to load even when this benchmark runs alone.
    w.core->SaveToPersistent();
    for (auto _ : state) w.core->StartGameFromSave();
    // Counted after the last load, so the figures show what the world holds then.
    state.counters["changes"] = static_cast<double>(w.editor->changes.size());
    state.counters["objects"] = static_cast<double>(ObjectManager::instance->CountPlaced());
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace by
