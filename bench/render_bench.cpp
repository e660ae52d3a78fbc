// The renderer's work on the processor each frame: finding the mesh displays of a world of
// chunks, culling them against the view and ordering the blended ones. Video-card time is
// not measured here; it depends on the driver.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

namespace by {
namespace {

// A square of chunk objects like the streamed world's: each chunk with its main mesh and a
// water and a plant child, the camera in the middle.
class ChunkField {
  public:
    explicit ChunkField(int side) {
        Screen::width = 1280;
        Screen::height = 720;
        auto solid = std::make_shared<Material>();
        auto water = std::make_shared<Material>();
        water->kind = MaterialKind::Transparent;
        auto plants = std::make_shared<Material>();
        plants->kind = MaterialKind::Cutout;
        for (int x = 0; x < side; ++x) {
            for (int z = 0; z < side; ++z) {
                GameObject* chunk = Add("chunk", solid, nullptr);
                chunk->transform().SetPosition({(x - side / 2) * 25.0f, 0, (z - side / 2) * 25.0f});
                Add("water", water, &chunk->transform());
                Add("other_transparent", plants, &chunk->transform());
            }
        }
        GameObject* cam = GameObject::Create("camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 40, 0});
        cam->transform().SetEulerAngles({20, 30, 0});
        camera_ = cam->AddComponent<Camera>();
    }

    const Camera& camera() const { return *camera_; }

  private:
    GameObject* Add(const char* name, const MaterialPtr& material, Transform* parent) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices({{0, 0, 0}, {25, 0, 0}, {25, 60, 25}, {0, 60, 25}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        mesh->RecalculateBounds();
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<MeshFilter>()->mesh = mesh;
        go->AddComponent<MeshRenderer>()->material = material;
        return go;
    }

    Camera* camera_ = nullptr;
};

void BM_CollectCullAndSort(benchmark::State& state) {
    Engine engine;
    ChunkField field(static_cast<int>(state.range(0)));
    const Camera& cam = field.camera();
    for (auto _ : state) {
        Matrix4x4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix();
        RenderQueue q =
            RenderQueue::Build(CollectRenderables(), Frustum(clip), cam.transform().position());
        benchmark::DoNotOptimize(q.opaque.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0) * 3);
}
// 7 x 7 chunks hold the shipped view distance's circle, 25 x 25 the farthest one (12 chunks).
BENCHMARK(BM_CollectCullAndSort)->Arg(7)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace by
