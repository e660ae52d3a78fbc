// Costs of the world: making, editing and streaming chunks (25 x 100 x 25 cells) of the shipped
// scene's terrain, with the engine's physics live so colliders are ready for casts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "HeadlessGame.h"
#include "editing/AddDelCubes.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/ProcessMemory.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/host/Host.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "scenes/Scenes.h"
#include "scenes/WorldSettings.h"
#include "world/BlockClasses.h"
#include "world/ChangeLog.h"
#include "world/Chunk.h"
#include "world/ChunkBuilds.h"
#include "world/ChunkManager.h"
#include "world/ChunkMesher.h"
#include "world/ChunkMeshes.h"
#include "world/GameCore.h"
#include "world/SingleBlocks.h"

namespace by {
namespace {

namespace ws = world_settings;
constexpr int kSeed = ws::seed;
constexpr int kX = ws::chunk_x_size, kY = ws::chunk_y_size, kZ = ws::chunk_z_size;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOrigins = 16;  // chunks of a 4 x 4 square, so figures are not one chunk's

// The world scene, loaded headless with the engine's services and started on a fixed seed.
class World {
  public:
    World() {
        bench::PrepareHeadlessGame(engine);
        engine.LoadSceneNow("game");
        core = GameCore::instance;
        editor = core->gameObject().GetComponent<AddDelCubes>();
        streamer = core->gameObject().GetComponent<ChunkManager>();
        core->seed = kSeed;
        engine.Step(kFrame);  // starts the scene's components
    }

    Vector3 Origin(int i) const {
        return {static_cast<float>(kX * (i % 4 - 2)), 0.0f, static_cast<float>(kZ * (i / 4 - 2))};
    }
    Chunk* Make(int i) {
        GameObject* go = Instantiate(streamer->chunk_template, Origin(i), Quaternion::identity());
        engine.Step(kFrame);
        return go->GetComponent<Chunk>();
    }
    // Records spread over a thousand chunks far from the ones measured.
    void FillLogElsewhere(int records) {
        for (int i = 0; i < records; ++i) {
            float cx = float(kX) * (1000 + i % 1000), cz = float(kZ) * (i / 1000 % 1000);
            int cell = i / 1000;
            editor->changes.push_back(
                Change({static_cast<float>(cell % kX), static_cast<float>(cell / kX % kY),
                        static_cast<float>(cell / (kX * kY) % kZ)},
                       {cx, cz}, 3, 0));
        }
    }

    Engine engine;
    GameCore* core = nullptr;
    AddDelCubes* editor = nullptr;
    ChunkManager* streamer = nullptr;
};

size_t MeshBytes(const MeshPtr& m) {
    if (!m) return 0;
    return m->vertices().capacity() * sizeof(Vector3) + m->uv().capacity() * sizeof(Vector2) +
           m->normals().capacity() * sizeof(Vector3) + m->triangles().capacity() * sizeof(uint32_t);
}

size_t MeshBytesOf(GameObject* go) {
    auto* f = go ? go->GetComponent<MeshFilter>() : nullptr;
    return f ? MeshBytes(f->mesh) : 0;
}

void BM_ChunkGenerate(benchmark::State& state) {
    World w;
    Chunk* chunk = w.Make(0);
    int i = 0;
    for (auto _ : state) {
        Vector3 o = w.Origin(i++ % kOrigins);
        chunk->x_offset = static_cast<int>(o.x);
        chunk->z_offset = static_cast<int>(o.z);
        chunk->blocks = BlockStorage(chunk->size_x, chunk->size_y, chunk->size_z);
        chunk->GenerateChunkData();
        benchmark::DoNotOptimize(chunk->blocks.Column(0, 0));
    }
}
BENCHMARK(BM_ChunkGenerate);

// A chunk replaying 200 of its own edits, with 0 or 1,000,000 records of other chunks.
void BM_ChunkApplyChanges(benchmark::State& state) {
    World w;
    Chunk* chunk = w.Make(0);
    w.FillLogElsewhere(static_cast<int>(state.range(0)));
    Vector2 mine{chunk->chunk_xyz.x, chunk->chunk_xyz.z};
    for (int k = 0; k < 200; ++k)
        w.editor->DoChange({static_cast<float>(k % kX), 30.0f + k / kX, 3.0f}, mine, 4, 0);
    for (auto _ : state) chunk->ApplyChanges();
}
BENCHMARK(BM_ChunkApplyChanges)->Arg(0)->Arg(1000000);

// The three passes over the cells (main, water, plants) into their lists.
void BM_ChunkMeshPasses(benchmark::State& state) {
    World w;
    std::vector<Chunk*> chunks;
    for (int i = 0; i < kOrigins; ++i) chunks.push_back(w.Make(i));
    auto lookup = [&](const std::string& n) { return w.core->GetBlockIndex(n); };
    const Chunk& c0 = *chunks[0];
    BlockClasses classes = BlockClasses::Build(static_cast<uint8_t>(c0.BLOCK_WATER),
                                               static_cast<uint8_t>(c0.BLOCK_LEAVES),
                                               static_cast<uint8_t>(c0.BLOCK_WINDOW), lookup);
    ChunkMesher mesher(classes, GameCore::uvtables, w.core->uvsize,
                       &SingleBlocks::instance->meshes);
    std::vector<ChunkMeshData> kept(kOrigins);  // meshes stay alive as chunks keep theirs
    size_t quads = 0;
    int i = 0;
    for (auto _ : state) {
        ChunkMeshData d;
        d.main.Reserve(4800);
        mesher.Build(chunks[i % kOrigins]->blocks, d);
        quads += d.main.verts.size() / 4;
        kept[i++ % kOrigins] = std::move(d);
    }
    const double cells = double(kX) * kY * kZ;
    state.counters["cells/s"] =
        benchmark::Counter(cells * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["main quads"] = static_cast<double>(quads) / state.iterations();
}
BENCHMARK(BM_ChunkMeshPasses);

// A chunk's three meshes built from its cells whole, or (argument > 0) in parts of that many
// columns as a streaming chunk is: what the parts add to the build.
void BM_ChunkBuildInParts(benchmark::State& state) {
    World w;
    std::vector<Chunk*> chunks;
    for (int i = 0; i < kOrigins; ++i) chunks.push_back(w.Make(i));
    auto lookup = [&](const std::string& n) { return w.core->GetBlockIndex(n); };
    const Chunk& c0 = *chunks[0];
    MeshSources sources;
    sources.classes = BlockClasses::Build(static_cast<uint8_t>(c0.BLOCK_WATER),
                                          static_cast<uint8_t>(c0.BLOCK_LEAVES),
                                          static_cast<uint8_t>(c0.BLOCK_WINDOW), lookup);
    sources.uvtables = &GameCore::uvtables;
    sources.uvsize = w.core->uvsize;
    sources.templates = &SingleBlocks::instance->meshes;
    const int part = static_cast<int>(state.range(0));
    std::vector<ChunkMeshes> kept(kOrigins);  // meshes stay alive as chunks keep theirs
    int i = 0;
    for (auto _ : state) {
        ChunkMeshes meshes;
        BlockStorage& cells = chunks[i % kOrigins]->blocks;
        if (part == 0) {
            meshes.Update(cells, sources, "chunk", true);
        } else {
            bool done = false;
            while (!done) meshes.BuildPart(cells, sources, "chunk", part, done);
        }
        kept[i++ % kOrigins] = std::move(meshes);
    }
}
BENCHMARK(BM_ChunkBuildInParts)->Arg(0)->Arg(48)->Arg(625)->Unit(benchmark::kMicrosecond);

// Handing a new main mesh to the collider and casting a ray onto it: the cast finds the shape
// rebuilt from the new mesh. Two chunks' meshes take turns, as rebuilds would.
void BM_ChunkColliderReady(benchmark::State& state) {
    World w;
    Chunk* chunk = w.Make(5);
    auto* collider = chunk->gameObject().GetComponent<MeshCollider>();
    MeshPtr meshes[2] = {chunk->gameObject().GetComponent<MeshFilter>()->mesh,
                         w.Make(6)->gameObject().GetComponent<MeshFilter>()->mesh};
    Vector3 above = chunk->chunk_xyz + Vector3(12.5f, 99.0f, 12.5f);
    int hits = 0, i = 0;
    for (auto _ : state) {
        collider->SetMesh(meshes[i++ % 2]);
        RaycastHit hit;
        hits += Physics::Raycast(above, Vector3::down(), hit, 200.0f);
    }
    state.counters["hit"] = static_cast<double>(hits) / state.iterations();
    state.counters["triangles"] = static_cast<double>(meshes[0]->triangleCount());
}
BENCHMARK(BM_ChunkColliderReady)->Unit(benchmark::kMicrosecond);

// A chunk made from nothing: the template copied, then its creation (name, cells, terrain,
// meshes, collider) as the engine runs it at the chunk's first frame, until it is drawable and
// its collider known to the physics world, so that the first query to reach it finds it
// solid. With argument 1 that first query is made too (a cast onto it), which cooks the
// collider's triangles. The rest of a frame is left out (see the next figure).
void BM_ChunkCreateWhole(benchmark::State& state) {
    World w;
    const bool cast = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        Vector3 origin = w.Origin(i++ % kOrigins);
        GameObject* go = Instantiate(w.streamer->chunk_template, origin, Quaternion::identity());
        go->GetComponent<Chunk>()->Start();
        RaycastHit hit;
        if (cast) {
            Physics::Raycast(origin + Vector3(12.5f, 99.0f, 12.5f), Vector3::down(), hit, 200.0f);
        } else {
            // A query that passes far above every chunk: the world takes the new collider in,
            // as any query or step does, and nothing reaches it.
            Physics::Raycast(origin + Vector3(12.5f, 500.0f, 12.5f), Vector3::up(), hit, 1.0f);
        }
        state.PauseTiming();
        DestroyImmediate(go);
        w.engine.Step(kFrame);  // the engine lets go of destroyed objects at the frame's end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChunkCreateWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the started scene that makes one chunk, and one that makes none: what the rest of
// the scene (interface, physics step) adds to every frame.
void BM_FrameMakingAChunk(benchmark::State& state) {
    World w;
    int i = 0;
    for (auto _ : state) {
        GameObject* go = Instantiate(w.streamer->chunk_template, w.Origin(i++ % kOrigins),
                                     Quaternion::identity());
        w.engine.Step(kFrame);
        state.PauseTiming();
        DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameMakingAChunk)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutChunk(benchmark::State& state) {
    World w;
    for (auto _ : state) w.engine.Step(kFrame);
}
BENCHMARK(BM_FrameWithoutChunk)->Unit(benchmark::kMicrosecond);

// One block edit at height 60 as the editor makes it: record, write, rebuild the chunk; with
// `cast`, also a cast onto it, which finds the collider ready (as the next physics step would).
void EditAt60(World& w, Chunk& chunk, int x, int z, uint8_t block, bool cast) {
    const Vector2 mine{chunk.chunk_xyz.x, chunk.chunk_xyz.z};
    w.editor->DoChange({static_cast<float>(x), 60.0f, static_cast<float>(z)}, mine, block, 0);
    chunk.SetBlocks(x, 60, z, block);
    chunk.RebuildMesh();
    if (cast) {
        RaycastHit hit;
        Physics::Raycast(chunk.chunk_xyz + Vector3(x + 0.5f, 99.0f, z + 0.5f), Vector3::down(), hit,
                         200.0f);
    }
}

// One block edit as the editor makes it: record, write, rebuild the chunk; with the second
// argument 1, also a cast onto it, which finds the collider rebuilt (as the next physics step
// would).
void BM_ChunkRebuildAfterEdit(benchmark::State& state) {
    World w;
    Chunk* chunk = w.Make(5);
    w.FillLogElsewhere(static_cast<int>(state.range(0)));
    const bool cast = state.range(1) != 0;
    uint8_t stone = w.core->GetBlockIndex("stone");
    int i = 0;
    for (auto _ : state) {
        int x = i % kX, z = i / kX % kZ;
        uint8_t block = (i++ / (kX * kZ)) % 2 ? 0 : stone;
        EditAt60(w, *chunk, x, z, block, cast);
    }
}
BENCHMARK(BM_ChunkRebuildAfterEdit)
    ->Args({0, 0})
    ->Args({1000000, 0})
    ->Args({0, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);

// The first edit of a chunk at rest, which let its lists go once drawn: it builds whole and
// keeps the lists for the edits after it (measured above). With 1, also the cast that cooks
// its collider again.
void BM_FirstEditOfARestingChunk(benchmark::State& state) {
    World w;
    Chunk* chunk = w.Make(5);
    chunk->keep_lists_after_edit_secs = 30.0f;
    const bool cast = state.range(0) != 0;
    const uint8_t stone = w.core->GetBlockIndex("stone");
    uint8_t held = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chunk->KeepMeshLists(false);
        for (GameObject* go : {&chunk->gameObject(), chunk->water, chunk->other_transparent}) {
            auto* f = go ? go->GetComponent<MeshFilter>() : nullptr;
            if (f && f->mesh) f->mesh->ReleaseLists();  // drawn
        }
        state.ResumeTiming();
        // Each cell in turn is filled and given back what it held, so that the chunk stays
        // what the terrain made it, give or take one block.
        const int cell = i / 2 % (kX * kZ), x = cell % kX, z = cell / kX;
        if (i++ % 2 == 0) held = chunk->GetBlocks(x, 60, z);
        const uint8_t block = i % 2 ? stone : held;
        EditAt60(w, *chunk, x, z, block, cast);
    }
}
BENCHMARK(BM_FirstEditOfARestingChunk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DoChange(benchmark::State& state) {
    World w;
    w.FillLogElsewhere(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        int cell = i++ % 5000;  // each cell edited again and again: it moves to the end
        w.editor->DoChange({static_cast<float>(cell % kX), static_cast<float>(cell / kX % kY),
                            static_cast<float>(cell / (kX * kY))},
                           {0, 0}, static_cast<uint8_t>(1 + i % 7), 0);
    }
    state.counters["records"] = static_cast<double>(w.editor->changes.size());
}
BENCHMARK(BM_DoChange)->Arg(0)->Arg(1000000);

// The records of a box fill of 25 x 25 x 25 cells over the corner of four chunks, row by row
// as the editor makes them, into a log that holds the same box already (each cell's record
// moves to the end) or, with first argument 0, an empty one. With second argument 1 they are
// written down for later, as a box fill does, and then settled; a counter gives the part
// written down in the fill's frame.
void BM_ChangeLogBoxRecords(benchmark::State& state) {
    std::vector<std::vector<Change>> rows;
    for (int y = 8; y <= 32; ++y)
        for (int z = 38; z <= 62; ++z)
            for (int x0 = 38; x0 <= 62;) {
                std::vector<Change> run;
                int cx = x0 / kX * kX, cz = z / kZ * kZ;
                int x = x0;
                for (; x <= 62 && x / kX * kX == cx; ++x)
                    run.emplace_back(Vector3(float(x - cx), float(y), float(z - cz)),
                                     Vector2(float(cx), float(cz)), uint8_t{3}, uint8_t{0});
                rows.push_back(std::move(run));
                x0 = x;
            }
    ChangeLog log;
    const bool again = state.range(0) != 0;
    const bool later = state.range(1) != 0;
    double written = 0.0;
    int n = 0;
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            log.clear();
            state.ResumeTiming();
        }
        if (!later) {
            for (const auto& run : rows) log.RecordAll(run);
            continue;
        }
        // Written down in the fill's frame, settled over the next ones.
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& run : rows) log.RecordLater(run);
        written += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
        while (!log.Settle(1024)) {
        }
    }
    state.counters["records"] = static_cast<double>(log.size());
    if (later) state.counters["written down us"] = written / n * 1e6;
}
BENCHMARK(BM_ChangeLogBoxRecords)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// What a chunk holds for its cells, its three meshes (on the CPU, and as sent to video
// memory) and its collider, once a cast has cooked it.
void BM_ChunkBytesHeld(benchmark::State& state) {
    World w;
    std::vector<Chunk*> chunks;
    for (int i = 0; i < kOrigins; ++i) chunks.push_back(w.Make(i));
    for (Chunk* c : chunks) {
        RaycastHit hit;
        Physics::Raycast(c->chunk_xyz + Vector3(12.5f, 99.0f, 12.5f), Vector3::down(), hit, 200);
    }
    // The quad indices the packed meshes share count once, sized for the most quads of any.
    int sharedQuads = 0;
    auto gpu = [&sharedQuads](GameObject* go) -> size_t {
        auto* f = go ? go->GetComponent<MeshFilter>() : nullptr;
        if (!f || !f->mesh) return 0;
        sharedQuads = std::max(sharedQuads, gl::GpuMeshCache::SharedQuads(*f->mesh));
        return gl::GpuMeshCache::BytesFor(*f->mesh);
    };
    size_t cells = 0, meshes = 0, video = 0, collider = 0;
    for (auto _ : state) {
        cells = meshes = video = collider = 0;
        sharedQuads = 0;
        for (Chunk* c : chunks) {
            cells += c->blocks.bytes();
            meshes += MeshBytesOf(&c->gameObject()) + MeshBytesOf(c->water) +
                      MeshBytesOf(c->other_transparent);
            video += gpu(&c->gameObject()) + gpu(c->water) + gpu(c->other_transparent);
            collider += c->gameObject().GetComponent<MeshCollider>()->cookedBytes();
        }
        video += gl::GpuMeshCache::SharedIndexBytes(sharedQuads);
        benchmark::DoNotOptimize(meshes);
    }
    state.counters["cell bytes/chunk"] = static_cast<double>(cells) / kOrigins;
    state.counters["cell bytes/cell"] =
        static_cast<double>(cells) / kOrigins / (double(kX) * kY * kZ);
    state.counters["mesh bytes/chunk"] = static_cast<double>(meshes) / kOrigins;
    state.counters["video bytes/chunk"] = static_cast<double>(video) / kOrigins;
    state.counters["collider bytes/chunk"] = static_cast<double>(collider) / kOrigins;
    // A chunk being edited keeps its lists for the splices.
    state.counters["edited chunk bytes/chunk"] =
        static_cast<double>(meshes + video + collider) / kOrigins;
    // A chunk away from the player's once drawn: its lists go as the renderer lets them go once
    // the video copies exist, and what is left on the CPU is counted again.
    size_t farMeshes = 0;
    for (Chunk* c : chunks) {
        c->KeepMeshLists(false);
        for (GameObject* go : {&c->gameObject(), c->water, c->other_transparent}) {
            auto* f = go ? go->GetComponent<MeshFilter>() : nullptr;
            if (f && f->mesh && !f->mesh->keepOnCpu) f->mesh->ReleaseLists();
            farMeshes += MeshBytesOf(go);
        }
    }
    state.counters["far chunk drawn bytes/chunk"] =
        static_cast<double>(farMeshes + video) / kOrigins;
    // At rest around the player the lists go the same way, but the collider stays cooked, as
    // the player and things stand and walk on it.
    state.counters["resting chunk bytes/chunk"] =
        static_cast<double>(farMeshes + video + collider) / kOrigins;
}
BENCHMARK(BM_ChunkBytesHeld)->Iterations(1);

// A start: the patch streamed in, one chunk a frame, its meshes built within each frame's
// share, at a view distance of the argument's chunks (3 is the shipped one: 29 chunks). Also
// the frame times while it fills against their median, and the memory the process holds once
// it is in. The start's first frame, which lets the old world go, is counted apart.
void BM_StreamWholePatch(benchmark::State& state) {
    World w;
    const int radius = static_cast<int>(state.range(0));
    w.streamer->chunks_by_chunks = 2 * radius + 1;
    size_t patch = 0;  // the chunks within the radius, as the streamer counts them
    for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) patch += i * i + j * j <= radius * radius;
    double worstRatio = 0.0, eraseFrame = 0.0;
    // Each start's longest frame against its median; the worst of them is one start's, which a
    // busy machine's hiccup can make, so their median is told as well.
    std::vector<double> ratios;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        w.core->StartEmptyWithSeed(kSeed);
        state.ResumeTiming();
        std::vector<double> frames;
        const auto began = Clock::now();
        w.engine.Step(kFrame);
        eraseFrame = std::chrono::duration<double>(Clock::now() - began).count();
        while ((GameObject::FindGameObjectsWithTag("Chunk").size() < patch ||
                ChunkBuilds::waiting() > 0) &&
               frames.size() < 8 * patch + 100) {
            auto t0 = Clock::now();
            w.engine.Step(kFrame);
            frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double median = sorted[sorted.size() / 2];
        worstRatio = std::max(worstRatio, sorted.back() / median);
        ratios.push_back(sorted.back() / median);
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median frame us"] = median * 1e6;
    }
    state.counters["chunks"] = static_cast<double>(patch);
    state.counters["max/median frame"] = worstRatio;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["typical max/median"] = ratios[ratios.size() / 2];
    state.counters["erase frame us"] = eraseFrame * 1e6;
    state.counters["resident MB"] = static_cast<double>(ResidentBytes()) / 1e6;
    // Colliders are cooked only around the player's chunk, not the patch's far chunks.
    int cooked = 0;
    for (MeshCollider* c : FindObjectsOfType<MeshCollider>()) cooked += c->cooked();
    state.counters["chunks cooked"] = cooked;
}
BENCHMARK(BM_StreamWholePatch)->Arg(3)->Unit(benchmark::kMillisecond);
// A start at 12 takes about half a second: a few of them, for the typical ratio.
BENCHMARK(BM_StreamWholePatch)->Arg(12)->Iterations(5)->Unit(benchmark::kMillisecond);

// A frame of the started world once the whole patch is in, nothing left to build, at a view
// distance of the argument's chunks: what every frame pays for the chunks it holds.
void BM_FrameOfAFullPatch(benchmark::State& state) {
    World w;
    const int radius = static_cast<int>(state.range(0));
    w.streamer->chunks_by_chunks = 2 * radius + 1;
    w.core->StartEmptyWithSeed(kSeed);
    for (int i = 0; i < 8 * radius * radius + 200; ++i) w.engine.Step(kFrame);
    for (auto _ : state) w.engine.Step(kFrame);
    state.counters["chunks"] =
        static_cast<double>(GameObject::FindGameObjectsWithTag("Chunk").size());
}
BENCHMARK(BM_FrameOfAFullPatch)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace by
