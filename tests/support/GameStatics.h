#pragma once

namespace by {
class Engine;
}  // namespace by

namespace by::test {

// The game keeps singletons and input state in statics, and an engine torn down without its
// hooks leaves them pointing into the last test's scene: every fixture that builds game
// objects resets them before and after.
void ResetGameStatics();

// The shipped world scene loaded as the game loads it (default command line, statics reset
// first) into an engine that already has the subsystems the test needs.
void LoadWorldScene(Engine& engine);

}  // namespace by::test
