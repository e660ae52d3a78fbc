// Costs of importing voxel models into the started world (the shipped scene, its patch of
// chunks streamed in, the player on the terrain): a file of a solid 256 x 256 x 256 cube, the
// most a .vox may hold, from its bytes to the world showing it (read, colours matched, cells
// written and recorded as one undoable step, the touched chunks rebuilt in the next frame),
// and the same for a hollow 256-cell box, the shape of real large models.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "HeadlessGame.h"
#include "editing/AddDelCubes.h"
#include "persistence/ModelImport.h"
#include "persistence/VoxReader.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/host/Host.h"
#include "scenes/Scenes.h"
#include "scenes/WorldSettings.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ImportWorld {
  public:
    ImportWorld() {
        bench::PrepareHeadlessGame(engine);
        engine.LoadSceneNow("game");
        engine.Step(kFrame);
        GameCore::instance->StartEmptyWithSeed(world_settings::seed);
        if (auto* ui = FindObjectOfType<ManageUI>()) ui->SetPanel("pnl_running");
        const size_t patch = static_cast<size_t>(world_settings::chunks_by_chunks) *
                             static_cast<size_t>(world_settings::chunks_by_chunks);
        for (int i = 0; i < 400 && GameObject::FindGameObjectsWithTag("Chunk").size() < patch; ++i)
            engine.Step(kFrame);
        for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    }
    Engine engine;
};

void U32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A one-model .vox of a 256-cell cube, solid or only its shell, in stripes of eight colours.
std::vector<uint8_t> CubeFile(bool solid) {
    std::vector<uint8_t> xyzi;
    uint32_t count = 0;
    U32(xyzi, 0);
    for (int z = 0; z < 256; ++z)
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                bool edge = x == 0 || y == 0 || z == 0 || x == 255 || y == 255 || z == 255;
                if (!solid && !edge) continue;
                xyzi.insert(xyzi.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                         static_cast<uint8_t>(z),
                                         static_cast<uint8_t>(1 + 24 * ((x / 16 + z / 16) % 8))});
                ++count;
            }
    for (int i = 0; i < 4; ++i)
        xyzi[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    std::vector<uint8_t> children;
    children.insert(children.end(), {'S', 'I', 'Z', 'E'});
    U32(children, 12), U32(children, 0), U32(children, 256), U32(children, 256), U32(children, 256);
    children.insert(children.end(), {'X', 'Y', 'Z', 'I'});
    U32(children, static_cast<uint32_t>(xyzi.size())), U32(children, 0);
    children.insert(children.end(), xyzi.begin(), xyzi.end());
    std::vector<uint8_t> file = {'V', 'O', 'X', ' '};
    U32(file, 150);
    file.insert(file.end(), {'M', 'A', 'I', 'N'});
    U32(file, 0), U32(file, static_cast<uint32_t>(children.size()));
    file.insert(file.end(), children.begin(), children.end());
    return file;
}

void ImportCube(benchmark::State& state, bool solid) {
    ImportWorld world;
    const std::vector<uint8_t> file = CubeFile(solid);
    ModelImport::Result r;
    for (auto _ : state) {
        VoxelReadResult read = ReadVox(std::span<const uint8_t>(file));
        if (!read.ok) {
            state.SkipWithError(read.error.c_str());
            break;
        }
        r = ModelImport::Place(read.model);
        world.engine.Step(kFrame);  // the touched chunks are rebuilt here
        state.PauseTiming();
        AddDelCubes::instance->Undo();
        world.engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["placed"] = static_cast<double>(r.placed);
    state.counters["skipped"] = static_cast<double>(r.skipped);
    state.counters["file_MB"] = static_cast<double>(file.size()) / (1 << 20);
}

void BM_ImportSolidCube256(benchmark::State& state) {
    ImportCube(state, true);
}
BENCHMARK(BM_ImportSolidCube256)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportHollowCube256(benchmark::State& state) {
    ImportCube(state, false);
}
BENCHMARK(BM_ImportHollowCube256)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace by
