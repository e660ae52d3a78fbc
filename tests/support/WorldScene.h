#pragma once

namespace by {
class Engine;
}  // namespace by

namespace by::test {

// The shipped world scene loaded as the game loads it (default command line) into an engine
// that already has the subsystems the test needs.
void LoadWorldScene(Engine& engine);

}  // namespace by::test
