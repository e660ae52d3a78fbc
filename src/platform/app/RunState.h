#pragma once
#include <string>
#include <vector>

namespace by {

// Run-wide state (statics that outlive scenes: singletons' instance fields, input, settings,
// scores) puts itself back to how a fresh run finds it through one call. Each such static
// registers its reset right where it is defined, so a new one cannot be forgotten by a
// hand-kept list:
//
//     static inline GameCore* instance = nullptr;
//     static inline const RunStateReset instance_reset{"GameCore", [] { instance = nullptr; }};
//
// Tests reset between cases with RunState::ResetAll().
class RunState {
  public:
    using ResetFn = void (*)();

    // Runs every registered reset, in the order they were registered.
    static void ResetAll();
    // The names the resets were registered under, in that order.
    static std::vector<std::string> Names();

  private:
    friend class RunStateReset;
    static void Register(const char* name, ResetFn fn);
};

// Registers one reset when the static that holds it is initialised.
class RunStateReset {
  public:
    RunStateReset(const char* name, RunState::ResetFn fn) { RunState::Register(name, fn); }
};

}  // namespace by
