// libFuzzer harness for the MagicaVoxel reader: any bytes must give a model or an error text,
// and a model must keep every voxel inside its size and palette.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/VoxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    by::VoxelReadResult r = by::ReadVox(std::span<const uint8_t>(data, size));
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
