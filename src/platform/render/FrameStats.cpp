#include "platform/render/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/app/ProcessMemory.h"
#include "platform/app/RunState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"

namespace by {

namespace {

struct Meter {
    FrameFigures figures;
    double elapsed = 0.0;
    int frames = 0;
    std::vector<double> wall;  // this second's frames, seconds
};

Meter& M() {
    static Meter m;
    return m;
}

}  // namespace

const FrameFigures& FrameStats::Current() {
    return M().figures;
}

bool FrameStats::Tick(float dt) {
    Meter& m = M();
    m.elapsed += dt;
    ++m.frames;
    // Frame times summed as floats fall a hair short of whole seconds.
    if (m.elapsed < 1.0 - 1e-4) return false;
    m.figures.fps = static_cast<float>(m.frames / m.elapsed);
    m.figures.frameMs = static_cast<float>(m.elapsed * 1000.0 / m.frames);
    if (!m.wall.empty()) {
        auto mid = m.wall.begin() + static_cast<std::ptrdiff_t>(m.wall.size() / 2);
        std::nth_element(m.wall.begin(), mid, m.wall.end());
        m.figures.medianWallMs = static_cast<float>(*mid * 1000.0);
        m.figures.longestWallMs =
            static_cast<float>(*std::max_element(m.wall.begin(), m.wall.end()) * 1000.0);
        m.wall.clear();
    }
    m.figures.residentMb = static_cast<float>(static_cast<double>(ResidentBytes()) / 1.0e6);
    m.elapsed = 0.0;
    m.frames = 0;
    return true;
}

void FrameStats::AddWallTime(double seconds) {
    M().wall.push_back(seconds);
}

void FrameStats::SetRender(const RenderStats& stats) {
    M().figures.render = stats;
}

void FrameStats::SetView(bool hasCamera, Vector3 position, Vector3 forward) {
    FrameFigures& f = M().figures;
    f.hasCamera = hasCamera;
    f.position = position;
    f.forward = forward;
}

namespace {
const RunStateReset kReset{"FrameStats", &FrameStats::Reset};

// A second's frames at 60 a second on either side.
constexpr int kNeighbours = 30;

// The largest of each frame's time against the median of the frames around it (itself among
// them, fewer at the ends).
double WorstAgainstNeighbours(const std::vector<float>& frames) {
    double worst = 0.0;
    std::vector<float> around;
    const auto n = static_cast<std::ptrdiff_t>(frames.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        around.assign(frames.begin() + std::max<std::ptrdiff_t>(0, i - kNeighbours),
                      frames.begin() + std::min(n, i + kNeighbours + 1));
        auto mid = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2);
        std::nth_element(around.begin(), mid, around.end());
        if (*mid > 0.0f)
            worst = std::max(worst, static_cast<double>(frames[static_cast<size_t>(i)]) / *mid);
    }
    return worst;
}
}  // namespace

std::string FrameStats::SceneSummary(const std::string& scene, std::vector<float> frames) {
    if (frames.empty()) return "";
    // A scene's first frame pays for its start and the driver's first use of its shaders and
    // textures: it is told apart from the frames that follow.
    const double first = frames.front() * 1000.0;
    char figures[256];
    if (frames.size() == 1) {
        std::snprintf(figures, sizeof figures, ": first frame %.2f ms", first);
        return "stats: scene " + scene + figures;
    }
    frames.erase(frames.begin());
    // Against the whole scene's median, a view that costs more to draw for a while counts as
    // much as a hitch; against the frames around it, only the hitch does.
    const double local = WorstAgainstNeighbours(frames);
    auto mid = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2);
    std::nth_element(frames.begin(), mid, frames.end());
    const double median = *mid * 1000.0;
    const double longest = *std::max_element(frames.begin(), frames.end()) * 1000.0;
    std::snprintf(figures, sizeof figures,
                  ": first frame %.2f ms, then %zu frames, median %.2f ms, longest %.2f ms "
                  "(%.2f x the median); at most %.2f x the median of the %d frames around a frame",
                  first, frames.size(), median, longest, median > 0.0 ? longest / median : 0.0,
                  local, 2 * kNeighbours + 1);
    return "stats: scene " + scene + figures;
}

FrameStatsSystem::~FrameStatsSystem() {
    LogSceneSummary();
}

void FrameStatsSystem::SceneLoaded(Scene& scene) {
    LogSceneSummary();
    scene_ = scene.name();
    // The frame that loaded the scene is the old one's work, not this one's.
    lastEnd_ = -1.0;
}

void FrameStatsSystem::LogSceneSummary() {
    if (log_ && !sceneFrames_.empty()) Debug::Log(FrameStats::SceneSummary(scene_, sceneFrames_));
    sceneFrames_.clear();
}

void FrameStats::Reset() {
    M() = Meter{};
}

void FrameStatsSystem::EndFrame() {
    if (const Camera* c = Camera::main()) {
        FrameStats::SetView(true, c->transform().position(), c->transform().forward());
    } else {
        FrameStats::SetView(false, {}, {});
    }
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (lastEnd_ >= 0.0) {
        FrameStats::AddWallTime(now - lastEnd_);
        if (log_) sceneFrames_.push_back(static_cast<float>(now - lastEnd_));
    }
    lastEnd_ = now;
    if (!FrameStats::Tick(Time::unscaledDeltaTime) || !log_) return;
    std::string line = "stats:";
    bool first = true;
    for (const std::string& part : DebugOverlay::Lines(FrameStats::Current())) {
        line += (first ? " " : " | ") + part;
        first = false;
    }
    Debug::Log(line);
}

}  // namespace by
