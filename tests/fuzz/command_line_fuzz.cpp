// The command line on any arguments (the bytes split at NUL): an error text or options whose
// numbers lie in their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    by::CommandLine cmd;
    if (!cmd.Parse(args).empty()) return 0;
    for (const auto& rule : by::CommandLine::NumberRules()) {
        if (!cmd.Has(rule.name)) continue;
        double v = rule.whole ? static_cast<double>(cmd.GetInt(rule.name).value_or(-1e300))
                              : cmd.GetFloat(rule.name).value_or(-1e300);
        if (!std::isfinite(v) || v < rule.min || v > rule.max) std::abort();
    }
    return 0;
}
