#pragma once
#include <fstream>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/render/RenderStats.h"

namespace by {

// One frame's line of a trace: where its time by the wall clock went.
struct TracedFrame {
    long frame = 0;
    std::string scene;
    double wallSeconds = 0.0;  // from the end of the frame before to the end of this one
    double chunks = 0.0, upload = 0.0, draw = 0.0, finish = 0.0, present = 0.0, swap = 0.0;
    int uploads = 0;
    RenderStats render;
};

// Writes a line for every frame into a file of comma-separated values (--trace FILE): the
// frame's wall-clock time and its parts (FramePhases), in milliseconds, with the drawing's
// counts. While it runs, each frame waits for its drawing to finish before it is shown, so
// that the drawing's time is a part of its own.
class FrameTraceSystem : public Subsystem {
  public:
    // Starts the measuring of the phases; open() says whether the file could be written.
    explicit FrameTraceSystem(const std::string& path);
    ~FrameTraceSystem() override;
    bool open() const { return out_.is_open(); }

    // After drawing and the once-a-second figures.
    int priority() const override { return 1200; }
    void EndFrame() override;
    void SceneLoaded(Scene& scene) override;

    static std::string Header();
    // The frame's line; update is what the wall-clock time leaves after the other parts.
    static std::string Row(const TracedFrame& f);

  private:
    std::ofstream out_;
    std::string scene_;
    double lastEnd_ = -1.0;  // seconds on the steady clock
};

}  // namespace by
