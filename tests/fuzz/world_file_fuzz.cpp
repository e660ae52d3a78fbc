// The world file's reader on any bytes: no crash, no undefined behaviour, and whatever it
// reads whole writes back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/TextLines.h"
#include "persistence/WorldFile.h"
#include "world/ChangeLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace by;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    WorldRead r = ReadWorldLines(SplitLines(text, false));
    if (!r.ok() || !r.seed || !r.flat_center || !r.player) return 0;
    ChangeLog log;
    for (const Change& c : r.changes) log.push_back(c);
    WorldSettingsLine s{*r.seed, *r.flat_center, *r.flat_center_height, *r.flat_center_size};
    std::string again = FormatWorldFile(s, *r.player, log);
    WorldRead back = ReadWorldLines(SplitLines(again, false));
    if (!back.ok() || back.changes.size() != r.changes.size() || *back.seed != *r.seed) abort();
    for (size_t i = 0; i < r.changes.size(); ++i) {
        const Change &a = r.changes[i], &b = back.changes[i];
        if (a.block != b.block || a.rot != b.rot || b.rot > 3) abort();
    }
    return 0;
}
