/*
 * Decides whether a simulated advert load fills or fails. FromRun picks the mode from the command
 * line or the stored settings, using Parse for the text form, and Decide then answers each load.
 * Decide draws from the caller's generator and does not read seed, so the caller has to seed it
 * for a run to repeat.
 */
#include "platform/ads/AdFill.h"

#include <charconv>
#include <cstdlib>

#include "platform/app/CommandLine.h"
#include "platform/app/Prefs.h"

namespace by {

namespace {
constexpr const char* kNoFill = "No fill.";

// A whole number that fits the seed: no sign, nothing after it, nothing cut off.
bool ParseSeed(const std::string& text, uint32_t& seed) {
    const char* end = text.data() + text.size();
    // from_chars takes no minus sign for an unsigned type and reports a number too large for it.
    // It stops quietly at "12x", which the ptr test catches.
    auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    return !text.empty() && ec == std::errc() && ptr == end;
}
}  // namespace

std::optional<AdFill> AdFill::Parse(const std::string& text) {
    AdFill f;
    std::string head = text.substr(0, text.find(':'));
    bool hasValue = text.find(':') != std::string::npos;
    // Splits at the first colon only, so "fail:a:b" gives the message "a:b".
    std::string value = hasValue ? text.substr(text.find(':') + 1) : "";
    if (head == "always" && !hasValue) {
        f.mode = Mode::Always;
    } else if (head == "never" && !hasValue) {
        f.mode = Mode::Never;
    } else if (head == "fail") {
        f.mode = Mode::Fail;
        if (hasValue) {
            if (value.empty()) return std::nullopt;
            f.message = value;
        }
    } else if (head == "random") {
        f.mode = Mode::Random;
        // Plain "random" keeps the default seed 1, while "random:" is refused because its seed is
        // empty.
        if (hasValue && !ParseSeed(value, f.seed)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return f;
}

AdFill AdFill::FromRun(const CommandLine& cmd) {
    if (auto text = cmd.Get("--ad-fill")) {
        // Text that Parse refuses is passed over without a word, and the stored settings decide.
        if (auto f = Parse(*text)) return *f;
    }
    AdFill f;
    switch (Prefs::GetInt("ad_fill", 0)) {
        case 1:
            f.mode = Mode::Never;
            break;
        case 2:
            f.mode = Mode::Fail;
            break;
        case 3:
            f.mode = Mode::Random;
            f.seed = static_cast<uint32_t>(Prefs::GetInt("ad_fill_seed", 1));
            break;
        default:
            break;
    }
    return f;
}

std::optional<std::string> AdFill::Decide(std::mt19937& rng) const {
    switch (mode) {
        case Mode::Always:
            return std::nullopt;
        case Mode::Never:
            return std::string(kNoFill);
        case Mode::Fail:
            return message;
        case Mode::Random: {
            // Only this mode draws from rng, so the other modes leave its sequence where it was.
            std::bernoulli_distribution fills(chance);
            if (fills(rng)) return std::nullopt;
            return std::string(kNoFill);
        }
    }
    return std::nullopt;
}

}  // namespace by
