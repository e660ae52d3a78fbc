#pragma once
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderStats.h"

namespace by {

// The figures the debug overlay and the --stats log show.
struct FrameFigures {
    float fps = 0.0f;      // frames per second over the last whole second
    float frameMs = 0.0f;  // mean frame time over that second
    // The frames of that second by the clock on the wall (what a frame really took, whatever
    // time step the game ran at); 0 until measured.
    float medianWallMs = 0.0f;
    float longestWallMs = 0.0f;
    float residentMb = 0.0f;  // the process's memory in RAM at the end of that second
    RenderStats render;       // of the latest frame drawn
    bool hasCamera = false;
    Vector3 position;  // of the main camera
    Vector3 forward;
};

// Gathers frame times into once-a-second figures and keeps the latest drawing statistics.
class FrameStats {
  public:
    static const FrameFigures& Current();
    // Adds one frame; true when it completed a second and the frame-rate figures changed.
    static bool Tick(float unscaledDt);
    // The wall-clock time the frame just ended took, counted into the current second's
    // median and longest.
    static void AddWallTime(double seconds);
    static void SetRender(const RenderStats& stats);
    static void SetView(bool hasCamera, Vector3 position, Vector3 forward);
    static void Reset();
    // One line for the frames a scene took by the wall clock (seconds each): the first, then
    // how many followed, their median and the longest against it, and the most a frame took
    // against the median of the second's worth of frames around it (a hitch, not a view that
    // costs more to draw for a while). "" for none.
    static std::string SceneSummary(const std::string& scene, std::vector<float> frames);
};

// Ticks FrameStats at the end of every frame and, when asked to, writes the overlay's figures
// to the log once a second, and each scene's summary when it ends (a scripted flight's
// measure).
class FrameStatsSystem : public Subsystem {
  public:
    explicit FrameStatsSystem(bool logEverySecond) : log_(logEverySecond) {}
    ~FrameStatsSystem() override;
    // After drawing, so that the figures include the frame just drawn.
    int priority() const override { return 1100; }
    void EndFrame() override;
    void SceneLoaded(Scene& scene) override;

  private:
    void LogSceneSummary();

    bool log_;
    std::string scene_;
    std::vector<float> sceneFrames_;
    double lastEnd_ = -1.0;  // seconds on the steady clock
};

}  // namespace by
