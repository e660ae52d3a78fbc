#pragma once

namespace by {

class CommandLine;
class Engine;

// Adds what a run needs to be seen: the window (--width, --height, --vsync, --gles) with its
// gamepads, its renderer and the frame statistics (--stats logs them once a second), and
// tells Application the languages the system prefers. Headless runs get only the
// statistics, and only with --stats: they never touch the display or the devices. False,
// with the reason in the log, when no window or context could be had.
bool AddDisplaySubsystems(Engine& engine, const CommandLine& cmd, bool headless);

}  // namespace by
