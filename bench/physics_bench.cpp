// Speed of the physics half of the engine layer: building a chunk's mesh collider, the aim
// ray, a controller move, and a physics step of the arcade.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/GridMesh.h"
#include "platform/render/Mesh.h"

namespace by {
namespace {

constexpr int kChunk = 16;

// Rolling terrain of one 16 x 16 chunk, meshed like the chunk mesher does (hidden faces
// left out, the chunk's border walls in): about 2,000 triangles, mostly unit quads.
MeshPtr TerrainMesh(int seed, bool flat = false) {
    std::set<std::tuple<int, int, int>> cells;
    for (int x = 0; x < kChunk; ++x)
        for (int z = 0; z < kChunk; ++z) {
            int h = flat ? 5
                         : 4 + static_cast<int>(std::lround(2.5 * std::sin(0.45 * x + seed) *
                                                            std::cos(0.35 * z - seed)));
            for (int y = 0; y <= h; ++y) cells.insert({x, y, z});
        }
    struct Face {
        int dx, dy, dz;
        float v[4][3];
    };
    static const Face kFaces[6] = {
        {0, 0, -1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {0, 0, 1, {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
        {0, 1, 0, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
        {0, -1, 0, {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}},
        {1, 0, 0, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}},
        {-1, 0, 0, {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}}},
    };
    std::vector<Vector3> verts;
    std::vector<uint32_t> tris;
    for (const auto& [x, y, z] : cells)
        for (const Face& f : kFaces) {
            if (cells.count({x + f.dx, y + f.dy, z + f.dz})) continue;
            auto n = static_cast<uint32_t>(verts.size());
            for (const auto& c : f.v) verts.push_back({x + c[0], y + c[1], z + c[2]});
            for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) tris.push_back(n + i);
        }
    auto mesh = std::make_shared<Mesh>("terrain");
    mesh->SetVertices(std::move(verts));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

// An engine with the physics world and a square of chunks side x side.
struct World {
    explicit World(int side, bool flat = false) {
        engine.AddSubsystem(std::make_unique<PhysicsWorld>());
        for (int cx = 0; cx < side; ++cx)
            for (int cz = 0; cz < side; ++cz) {
                GameObject* go = GameObject::Create("chunk");
                go->transform().SetPosition({float(cx * kChunk), 0, float(cz * kChunk)});
                auto* mc = go->AddComponent<MeshCollider>();
                mc->SetMesh(TerrainMesh(cx * 7 + cz, flat));
                chunks.push_back(mc);
            }
        Physics::SyncTransforms();
    }
    Engine engine;
    std::vector<MeshCollider*> chunks;
};

void BM_GridMeshCook(benchmark::State& state) {
    MeshPtr mesh = TerrainMesh(1);
    physics::GridMesh grid;
    for (auto _ : state) {
        grid.Build(mesh->vertices(), mesh->triangles(), Vector3::one());
        benchmark::DoNotOptimize(grid.triangleCount());
    }
    state.counters["triangles"] = mesh->triangleCount();
}
BENCHMARK(BM_GridMeshCook);

// What a block edit costs the collider: a new mesh given to the chunk's mesh collider, and
// the world brought up to date (cooking, Bullet shape swap, pair clean-up).
void BM_MeshColliderRebuild(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    MeshPtr a = TerrainMesh(1), b = TerrainMesh(2);
    MeshCollider* mc = w.chunks.front();
    bool flip = false;
    for (auto _ : state) {
        mc->SetMesh((flip = !flip) ? a : b);
        Physics::SyncTransforms();
    }
    state.counters["triangles"] = a->triangleCount();
}
BENCHMARK(BM_MeshColliderRebuild)->Arg(1)->Arg(7)->Arg(15);

// The aim ray: up to 8 units from head height, slanting down onto the terrain.
void BM_AimRay(benchmark::State& state) {
    int side = static_cast<int>(state.range(0));
    World w(side);
    float span = float(side * kChunk);
    int i = 0, hits = 0;
    for (auto _ : state) {
        float x = std::fmod(i * 3.7f, span - 2.0f) + 1.0f;
        float z = std::fmod(i * 5.3f, span - 2.0f) + 1.0f;
        Vector3 dir = Vector3{std::sin(i * 0.7f), -0.6f, std::cos(i * 0.7f)};
        RaycastHit hit;
        hits += Physics::Raycast({x, 9.0f, z}, dir, hit, 8.0f);
        ++i;
    }
    state.counters["hit_rate"] = double(hits) / double(i);
}
BENCHMARK(BM_AimRay)->Arg(1)->Arg(7)->Arg(15);

// One walking step of the player's controller (stick-to-ground push included), back and
// forth so it stays on the chunk: over open ground (a flat chunk), and over the rolling
// terrain, where it keeps running into one-block steps it cannot climb.
void WalkBench(benchmark::State& state, World& w, Vector3 start) {
    GameObject* player = GameObject::Create("player");
    player->transform().SetPosition(start);
    auto* cc = player->AddComponent<CharacterController>();
    Time::deltaTime = 0.02f;
    for (int i = 0; i < 100; ++i) cc->Move({0, -0.2f, 0});  // land
    int i = 0, blocked = 0;
    for (auto _ : state) {
        float s = (i / 50) % 2 ? -1.0f : 1.0f;
        blocked += HasFlag(cc->Move({0.1f * s, -0.2f, 0.05f * s}), CollisionFlags::Sides);
        ++i;
    }
    state.counters["blocked"] = double(blocked) / double(i);
    (void)w;
}

void BM_ControllerMoveOpenGround(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), true);
    WalkBench(state, w, {8, 12, 8});
}
BENCHMARK(BM_ControllerMoveOpenGround)->Arg(1)->Arg(7)->Arg(15);

void BM_ControllerMoveRoughTerrain(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    WalkBench(state, w, {8, 12, 8});
}
BENCHMARK(BM_ControllerMoveRoughTerrain)->Arg(1);

// A physics step of the arcade: a platform, an edge trigger and rocks at rest or tumbling.
void BM_ArcadeStep(benchmark::State& state) {
    Engine engine;
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    GameObject* ground = GameObject::Create("platform");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {32, 1, 32};
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform().SetPosition({0, -3, 0});
    auto* s = sensor->AddComponent<BoxCollider>();
    s->size = {60, 2, 60};
    s->isTrigger = true;
    int rocks = static_cast<int>(state.range(0));
    for (int i = 0; i < rocks; ++i) {
        GameObject* rock = GameObject::Create("rock");
        rock->transform().SetPosition({float(i % 6) * 3 - 8, 1.0f + i / 6, float(i / 6) * 3 - 8});
        rock->AddComponent<BoxCollider>();
        rock->AddComponent<Rigidbody>();
    }
    PhysicsWorld* world = engine.GetSubsystem<PhysicsWorld>();
    for (int i = 0; i < 25; ++i) world->FixedStep(0.02f);  // landing, still awake
    for (auto _ : state) world->FixedStep(0.02f);
}
BENCHMARK(BM_ArcadeStep)->Arg(30);

}  // namespace
}  // namespace by
