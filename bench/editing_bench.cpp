// Costs of editing the started world (the shipped scene, its patch of chunks streamed in, the
// player standing on the terrain): one block added or deleted through the editor until a cast
// sees it, a box fill over four chunks against the world's frame, and the aim ray.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "editing/AddDelCubes.h"
#include "editing/AimRay.h"
#include "editing/MyBuilder.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "scenes/Scenes.h"
#include "scenes/WorldSettings.h"
#include "ui/ManageUI.h"
#include "world/ChunkRebuilds.h"
#include "world/GameCore.h"

namespace by {
namespace {

namespace ws = world_settings;
constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The world scene started on the shipped seed as a player starts it, headless with every
// engine service, stepped until the patch is in and the player stands.
class RunningWorld {
  public:
    RunningWorld() {
        bench::PrepareHeadlessGame(engine);
        engine.LoadSceneNow("game");
        engine.Step(kFrame);
        core = GameCore::instance;
        editor = AddDelCubes::instance;
        core->StartEmptyWithSeed(ws::seed);
        if (auto* ui = FindObjectOfType<ManageUI>()) ui->SetPanel("pnl_running");
        while (GameObject::FindGameObjectsWithTag("Chunk").size() < 29 && frames_ < 200) Frame();
        for (int i = 0; i < 60; ++i) Frame();  // landed and still
        fp = core->player->GetComponent<FPController>();
    }

    void Frame() {
        engine.Step(kFrame);
        ++frames_;
    }

    // The median of plain frames of the world as it stands.
    double MedianFrame(int frames = 101) {
        std::vector<double> t;
        for (int i = 0; i < frames; ++i) {
            auto t0 = Clock::now();
            Frame();
            t.push_back(Seconds(t0, Clock::now()));
        }
        std::nth_element(t.begin(), t.begin() + frames / 2, t.end());
        return t[static_cast<size_t>(frames / 2)];
    }

    // Turns the body and the camera at once (no frame needed), as the next frame keeps them.
    void Look(float yaw, float pitch) {
        fp->m_CharacterTargetRot = Quaternion::Euler(0.0f, yaw, 0.0f);
        fp->m_CameraTargetRot = Quaternion::Euler(pitch, 0.0f, 0.0f);
        core->player->transform().SetLocalRotation(fp->m_CharacterTargetRot);
        if (fp->m_Camera) fp->m_Camera->transform().SetLocalRotation(fp->m_CameraTargetRot);
    }

    bool Aim(RaycastHit& hit) const {
        return AimRay::Cast(editor->img_crosshair, editor->ray_length, false, hit);
    }
    Engine engine;
    GameCore* core = nullptr;
    AddDelCubes* editor = nullptr;
    FPController* fp = nullptr;

  private:
    int frames_ = 0;
};

// Views onto the top faces of the ground around the player, within reach (the player may stand
// on a hill top, where the ground falls away).
std::vector<std::pair<float, float>> GroundViews(RunningWorld& w) {
    std::vector<std::pair<float, float>> views;
    for (int yaw = 10; yaw < 360; yaw += 25) {
        for (int pitch = 50; pitch <= 85; pitch += 5) {
            w.Look(static_cast<float>(yaw), static_cast<float>(pitch));
            RaycastHit hit;
            if (w.Aim(hit) && hit.normal.y > 0.99f) {
                views.emplace_back(static_cast<float>(yaw), static_cast<float>(pitch));
                break;
            }
        }
    }
    return views;
}

float AimDistance(const RunningWorld& w) {
    RaycastHit hit;
    return w.Aim(hit) ? hit.distance : 1e9f;
}

// One block added in front of the aimed face, from the call until a cast along the aim sees it
// (the chunk's meshes rebuilt, its collider cooked). The block goes again untimed.
void BM_EditAddBlock(benchmark::State& state) {
    RunningWorld w;
    w.editor->current_block = w.core->GetBlockIndex("stone");
    const auto views = GroundViews(w);
    if (views.empty()) state.SkipWithError("no ground in reach");
    size_t i = 0;
    int seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [yaw, pitch] = views[i++ % views.size()];
        w.Look(yaw, pitch);
        const float before = AimDistance(w);
        state.ResumeTiming();
        w.editor->AddCube();
        seen += AimDistance(w) < before - 0.01f;
        state.PauseTiming();
        w.editor->DelCube();
        w.Frame();  // the edits' sounds play out as they would
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["seen"] = static_cast<double>(seen) / static_cast<double>(i);
}
BENCHMARK(BM_EditAddBlock)->Unit(benchmark::kMicrosecond);

// The aimed block deleted, until a cast along the aim passes through its cell. It comes back
// untimed by an undo.
void BM_EditDeleteBlock(benchmark::State& state) {
    RunningWorld w;
    const auto views = GroundViews(w);
    if (views.empty()) state.SkipWithError("no ground in reach");
    size_t i = 0;
    int seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [yaw, pitch] = views[i++ % views.size()];
        w.Look(yaw, pitch);
        const float before = AimDistance(w);
        state.ResumeTiming();
        w.editor->DelCube();
        seen += AimDistance(w) > before + 0.01f;
        state.PauseTiming();
        w.editor->Undo();
        w.Frame();  // the edits' sounds play out as they would
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["seen"] = static_cast<double>(seen) / static_cast<double>(i);
}
BENCHMARK(BM_EditDeleteBlock)->Unit(benchmark::kMicrosecond);

// A box of 25 x 25 x 25 cells across the corner of four chunks, filled with stone and then
// emptied by turns as a player fills it: builder mode on, both corners marked, a number key
// pressed, so the fill runs within a frame's update. With argument 1 the fill is undone
// (Ctrl+Z), redone (Ctrl+Y) and undone again before the next fill. The time is the fill's frame and
// the frames after it until the four chunks are shown and solid and the log is settled; the
// counters give the fill's frame and the longest of the frames after it against the median
// plain frame of the world, and how many frames it took.
void BM_EditBoxFill(benchmark::State& state) {
    RunningWorld w;
    MyBuilder* builder = MyBuilder::instance;
    builder->edit_mode = true;
    builder->block_nums[0] = w.core->GetBlockIndex("stone");
    builder->block_nums[1] = 0;
    const double median = w.MedianFrame();
    const float c = 2.0f * ws::chunk_x_size;  // a chunk corner two chunks from the start
    const Vector3 lo{c - 12.0f, 8.0f, c - 12.0f}, hi{c + 12.0f, 32.0f, c + 12.0f};
    double fill = 0.0, worstFill = 0.0, worstAfter = 0.0, frames = 0.0, mostFrames = 0.0;
    double sumAfter = 0.0, over = 0.0, fillsOver = 0.0;
    int i = 0;
    const bool undo = state.range(0) != 0;
    for (auto _ : state) {
        builder->aim1 = lo;
        builder->aim2 = hi;
        builder->aim_stage = 2;
        // Filled, undone, redone, undone; or filled with stone and with air by turns.
        const int turn = i++ % 4;
        std::vector<KeyCode> keys;
        if (!undo)
            keys = {turn % 2 ? KeyCode::Alpha2 : KeyCode::Alpha1};
        else if (turn == 0)
            keys = {KeyCode::Alpha1};
        else
            keys = {KeyCode::LeftControl, turn == 2 ? KeyCode::Y : KeyCode::Z};
        for (KeyCode k : keys) Input::InjectKey(k, true);
        auto t0 = Clock::now();
        w.Frame();
        auto t1 = Clock::now();
        for (KeyCode k : keys) Input::InjectKey(k, false);
        int n = 0;
        double after = 0.0;
        while ((ChunkRebuilds::waiting() > 0 || !w.editor->changes.settled()) && n < 1000) {
            auto f0 = Clock::now();
            w.Frame();
            const double f = Seconds(f0, Clock::now());
            after = std::max(after, f);
            sumAfter += f;
            over += f > 3.0 * median;
            ++n;
        }
        auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t0, t2));
        fill += Seconds(t0, t1);
        fillsOver += Seconds(t0, t1) > 3.0 * median;
        worstFill = std::max(worstFill, Seconds(t0, t1));
        worstAfter = std::max(worstAfter, after);
        frames += n;
        mostFrames = std::max(mostFrames, static_cast<double>(n));
        w.Frame();  // the key's release
    }
    const double n = static_cast<double>(i);
    state.counters["median frame us"] = median * 1e6;
    state.counters["fill frame/median"] = fill / n / median;
    state.counters["frames after/median"] = frames > 0 ? sumAfter / frames / median : 0.0;
    state.counters["worst fill frame/median"] = worstFill / median;
    state.counters["worst frame after/median"] = worstAfter / median;
    state.counters["frames to drawn"] = frames / n;
    // How often a frame passed 3 x the median: the longest ones are mostly other programs'
    // doing on a busy machine.
    state.counters["fill frames over 3x"] = fillsOver / n;
    state.counters["frames after over 3x"] = frames > 0 ? over / frames : 0.0;
    state.counters["most frames to drawn"] = mostFrames;
    state.counters["cells"] = static_cast<double>(w.editor->changes.size());
    state.counters["skipped"] = w.editor->last_box_skipped;
}
BENCHMARK(BM_EditBoxFill)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The plain frame of the running world, for the box fill's comparison.
void BM_EditWorldFrame(benchmark::State& state) {
    RunningWorld w;
    for (auto _ : state) w.Frame();
}
BENCHMARK(BM_EditWorldFrame)->Unit(benchmark::kMicrosecond);

// The aim ray from the camera through the crosshair, at the editor's reach, the view swept
// around and from the sky to the player's feet. Turning the view is in the time: the cast
// then brings the moved player's capsule up to date, as the first cast after a turn does.
void BM_EditAimRay(benchmark::State& state) {
    RunningWorld w;
    int i = 0, hits = 0;
    for (auto _ : state) {
        w.Look(static_cast<float>(i * 37 % 360), -40.0f + static_cast<float>(i * 11 % 120));
        ++i;
        RaycastHit hit;
        hits += w.Aim(hit);
        benchmark::DoNotOptimize(hit.distance);
    }
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_EditAimRay);

}  // namespace
}  // namespace by
