#include "platform/app/ProcessMemory.h"

#include <unistd.h>

#include <cstdio>

namespace by {

size_t ResidentBytes() {
#if defined(__linux__)
    // The second figure of statm is the resident set in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    long page = sysconf(_SC_PAGESIZE);
    if (read != 2 || page <= 0) return 0;
    return static_cast<size_t>(resident) * static_cast<size_t>(page);
#else
    return 0;
#endif
}

}  // namespace by
