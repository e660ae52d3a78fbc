// libFuzzer harness for the Qubicle Exchange Format reader: any text must give a model or an
// error text, and a model must keep every voxel inside its size and palette.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/QefReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    by::VoxelReadResult r =
        by::ReadQef(std::string_view(reinterpret_cast<const char*>(data), size));
    if (r.ok) {
        const by::VoxelModel& m = r.model;
        for (const by::Voxel& v : m.voxels)
            if (v.x >= m.size_x || v.y >= m.size_y || v.z >= m.size_z ||
                v.colour >= m.palette.size())
                std::abort();
    } else if (r.error.empty()) {
        std::abort();
    }
    return 0;
}
