// The objects file's reader on any bytes: no crash, and what it reads whole writes back to a
// file with the same objects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/TextLines.h"
#include "persistence/WorldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace by;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ObjectsRead r = ReadObjectLines(SplitLines(text, false));
    if (!r.ok()) return 0;
    ObjectsRead back = ReadObjectLines(SplitLines(FormatObjectsFile(r.objects), false));
    if (!back.ok() || back.objects.size() != r.objects.size()) abort();
    for (size_t i = 0; i < r.objects.size(); ++i)
        if (back.objects[i].number != r.objects[i].number) abort();
    return 0;
}
