#pragma once

namespace by {

class CommandLine;
class Engine;

// Adds what a run needs to be seen: the window (--width, --height, --vsync, --gles), its
// renderer and the frame statistics (--stats logs them once a second). Headless runs get
// only the statistics, and only with --stats: they never touch the display. False, with the
// reason in the log, when no window or context could be had.
bool AddDisplaySubsystems(Engine& engine, const CommandLine& cmd, bool headless);

}  // namespace by
