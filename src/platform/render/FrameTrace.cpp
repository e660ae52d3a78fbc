/*
 * Measures each frame from the end of the one before and writes it as a row. The constructor
 * switches phase timing on and the destructor switches it off; in between, EndFrame reads the
 * phase totals and then clears them, so that a row holds one frame's share.
 */
#include "platform/render/FrameTrace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/app/FramePhases.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/FrameStats.h"

namespace by {

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

FrameTraceSystem::FrameTraceSystem(const std::string& path) : out_(path, std::ios::trunc) {
    if (!out_.is_open()) return;
    out_ << Header() << '\n';
    FramePhases::Enable(true);
    FramePhases::Clear();
}

FrameTraceSystem::~FrameTraceSystem() {
    FramePhases::Enable(false);
}

// The names must stay in the order in which Row prints its values.
std::string FrameTraceSystem::Header() {
    return "frame,scene,wall_ms,update_ms,chunks_ms,upload_ms,uploads,draw_ms,finish_ms,"
           "present_ms,swap_ms,draws,triangles,objects,culled";
}

std::string FrameTraceSystem::Row(const TracedFrame& f) {
    // Uploads happen inside the renderer's calls; the drawing is shown without them.
    const double draw = std::max(0.0, f.draw - f.upload);
    const double parts = f.chunks + f.upload + draw + f.finish + f.present + f.swap;
    // With 16 ms in all, 6 of draw including 2 of upload, 1 of chunks, 3 of finish and 1 each of
    // present and swap, draw shows 4, the parts sum to 12 and update gets 4.
    const double update = std::max(0.0, f.wallSeconds - parts);
    char line[320];
    std::snprintf(
        line, sizeof line, "%ld,%s,%.3f,%.3f,%.3f,%.3f,%d,%.3f,%.3f,%.3f,%.3f,%d,%ld,%d,%d",
        f.frame, f.scene.c_str(), f.wallSeconds * 1e3, update * 1e3, f.chunks * 1e3, f.upload * 1e3,
        f.uploads, draw * 1e3, f.finish * 1e3, f.present * 1e3, f.swap * 1e3, f.render.drawCalls,
        f.render.triangles, f.render.objects, f.render.culled);
    return line;
}

void FrameTraceSystem::SceneLoaded(Scene& scene) {
    scene_ = scene.name();
}

void FrameTraceSystem::EndFrame() {
    const double now = Now();
    // The first call has no earlier end to measure from, so it only sets the starting point.
    if (open() && lastEnd_ >= 0.0) {
        TracedFrame f;
        f.frame = Time::frameCount;
        f.scene = scene_;
        f.wallSeconds = now - lastEnd_;
        f.chunks = FramePhases::Seconds(FramePhase::Chunks);
        f.upload = FramePhases::Seconds(FramePhase::Upload);
        f.uploads = FramePhases::Times(FramePhase::Upload);
        f.draw = FramePhases::Seconds(FramePhase::Draw);
        f.finish = FramePhases::Seconds(FramePhase::Finish);
        f.present = FramePhases::Seconds(FramePhase::Present);
        f.swap = FramePhases::Seconds(FramePhase::Swap);
        f.render = FrameStats::Current().render;
        out_ << Row(f) << '\n';
    }
    // Cleared even when no row was written, or the first row would include phases from before its
    // frame.
    FramePhases::Clear();
    // The line's own writing counts toward the next frame's update.
    lastEnd_ = now;
}

}  // namespace by
