// The input script reader on any bytes: a script or an error with its line, never a crash,
// and every number it lets through is finite and in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = by::InputScript::Parse(text, "fuzz.play", error);
    if (!script) {
        if (error.rfind("fuzz.play:", 0) != 0 || error.size() > 400) std::abort();
        return 0;
    }
    for (const by::ScriptCommand& c : script->commands) {
        if (!std::isfinite(c.x.value) || !std::isfinite(c.y.value) || !std::isfinite(c.value))
            std::abort();
        if (c.finger < 0 || c.frames < 0) std::abort();
        if (c.kind == by::ScriptCommand::Kind::Wait && c.frames < 1) std::abort();
    }
    return 0;
}
