// The name-table voxel export's reader on any bytes: no crash, and no cell outside the
// world's height or its chunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/VoxelExport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace by;
    // The offsets come from the input's first bytes, so far-out placements are tried too.
    int x_off = 0, z_off = 0;
    if (size >= 2) {
        x_off = static_cast<int8_t>(data[0]) * 1000003;
        z_off = static_cast<int8_t>(data[1]) * 7919;
        data += 2;
        size -= 2;
    }
    CellPlacement where;
    where.sx = 25;
    where.sz = 25;
    where.base_height = 12;
    where.world_height = 100;
    where.x_off = x_off;
    where.z_off = z_off;
    where.block_index = [](std::string_view name) -> uint8_t {
        return name.empty() ? 0 : static_cast<uint8_t>(name.size() % 50);
    };
    VoxelImport r =
        ReadVoxelExport(std::string_view(reinterpret_cast<const char*>(data), size), where);
    for (const Change& c : r.changes) {
        if (c.pos.y < 0 || c.pos.y >= 100) abort();
        if (c.pos.x < 0 || c.pos.x >= 25 || c.pos.z < 0 || c.pos.z >= 25) abort();
    }
    return 0;
}
