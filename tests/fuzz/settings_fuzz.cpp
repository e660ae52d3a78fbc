// The settings file reader on any bytes: never throws or crashes, keeps only whole numbers in
// the integer range, and keeps its problem lines short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/PrefsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    by::PrefsText read = by::PrefsText::Parse(text);
    for (const std::string& line : read.problems)
        if (line.size() > 400) std::abort();
    // What is kept writes out and reads back unchanged.
    by::PrefsText again = by::PrefsText::Parse(by::PrefsText::Write(read.values));
    if (again.damaged() || again.values != read.values) std::abort();
    return 0;
}
