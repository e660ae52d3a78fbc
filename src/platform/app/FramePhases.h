#pragma once
#include <array>
#include <chrono>

namespace by {

// The parts of a frame a trace tells apart (--trace). What is not one of them (input,
// physics, game hooks, interface) is the frame's update.
enum class FramePhase {
    Chunks,   // streaming and rebuilding chunks: terrain, meshes, colliders cooked beside them
    Upload,   // meshes sent to video memory
    Draw,     // the renderer's calls, uploads not included
    Finish,   // waiting for the drawing the calls asked for
    Present,  // the picture copied to the window
    Swap,     // the window's buffers swapped
    Count
};

// Time spent in each phase during the current frame. Only measured while a trace asks for it,
// so that a frame without one pays for no clock reads.
class FramePhases {
  public:
    static bool enabled() { return enabled_; }
    static void Enable(bool on);
    static void Add(FramePhase phase, double seconds);
    static double Seconds(FramePhase phase);
    // How often the phase was entered this frame.
    static int Times(FramePhase phase);
    // Starts the next frame's figures.
    static void Clear();

  private:
    static inline bool enabled_ = false;
    static inline std::array<double, static_cast<size_t>(FramePhase::Count)> seconds_{};
    static inline std::array<int, static_cast<size_t>(FramePhase::Count)> times_{};
};

// Counts the time from its making to its end into a phase, while the phases are measured.
class PhaseTimer {
  public:
    explicit PhaseTimer(FramePhase phase) : phase_(phase), on_(FramePhases::enabled()) {
        if (on_) start_ = std::chrono::steady_clock::now();
    }
    ~PhaseTimer() {
        if (on_)
            FramePhases::Add(
                phase_,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

  private:
    FramePhase phase_;
    bool on_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace by
