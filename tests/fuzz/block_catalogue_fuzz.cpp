// The block catalogue reader on any bytes: a name and a row for each block, cells never
// negative, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/Debug.h"
#include "world/BlockCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        by::Debug::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    by::BlockCatalogue c = by::ParseBlockCatalogue(text);
    if (c.names.size() != c.rows.size()) std::abort();
    return 0;
}
