#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"

namespace by {

class Engine;

// Starts a run of the game from its command line: data folder, log, settings, the engine
// with its subsystems (window and drawing unless headless), the first scene, and the loop.
class Host {
  public:
    // registerScenes fills the build list. Returns the process exit code.
    static int Run(const CommandLine& cmd, const std::function<void()>& registerScenes);

    // Applies the options every run shares (data folder, assets, development mode, log file,
    // settings) without starting a loop; used by Run and by in-process game tests. Returns
    // "" or why the run cannot go on (no data folder, no assets folder).
    static std::string Configure(const CommandLine& cmd);

    // Adds the subsystems of the engine layer to an engine: input, physics, interface, and,
    // unless headless, the window, drawing and sound. Returns false when a window was asked
    // for and could not be opened.
    static bool AddSubsystems(Engine& engine, const CommandLine& cmd, bool headless);

    // Hooks the frame loop calls after every frame (input scripts, screenshots, stats).
    using FrameHook = std::function<void(Engine&)>;
    static void AddFrameHook(FrameHook hook);
    static void ClearFrameHooks();
};

}  // namespace by
