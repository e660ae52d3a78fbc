#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace by {

class CommandLine;

// How the desktop advertising service answers loads: every load fills, none does ("No
// fill."), every load fails with a message (a network error), or a seeded coin decides, so
// a run with the same seed sees the same fills.
struct AdFill {
    enum class Mode { Always, Never, Fail, Random };

    Mode mode = Mode::Always;
    std::string message = "Network error.";  // Fail
    uint32_t seed = 1;                       // Random
    double chance = 0.6;                     // Random: the share of loads that fill

    // "always", "never", "fail", "fail:MESSAGE", "random", "random:SEED"; nullopt otherwise.
    static std::optional<AdFill> Parse(const std::string& text);
    // --ad-fill when given, else the settings "ad_fill" (0 always, 1 never, 2 fail, 3 random)
    // and "ad_fill_seed", else always.
    static AdFill FromRun(const CommandLine& cmd);

    // The failure message of the next load, or nullopt when it fills.
    std::optional<std::string> Decide(std::mt19937& rng) const;
};

}  // namespace by
