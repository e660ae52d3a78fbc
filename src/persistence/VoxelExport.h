#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/Change.h"

namespace by {

// Where imported cells land: the chunk size, the height of a structure's y = 0, the world's
// height (cells outside it are left out), the offsets added to x and z, and the catalogue's
// block id of a name (0 for an unknown name).
struct CellPlacement {
    int sx = 1;
    int sz = 1;
    int base_height = 0;
    int world_height = 0;
    int x_off = 0;
    int z_off = 0;
    std::function<uint8_t(std::string_view)> block_index;
};

// One world cell as a change record of its chunk (rotation 0); false, with nothing made, when
// the cell lies outside the world's height or so far out that its chunk cannot be named.
bool PlaceCell(long long x, long long y, long long z, uint8_t block, const CellPlacement& where,
               Change& out);

// What reading a voxel export gave.
struct VoxelImport {
    std::vector<Change> changes;
    size_t left_out = 0;  // voxels outside the world's height or reach
    // The 0-based line (of the non-empty lines) that ended the import, and why.
    std::optional<size_t> error_line;
    std::string error;
    bool ok() const { return !error_line; }
};

// The name-table voxel export: a line with the number N of names, N lines of one block name
// each (a carriage return at its end dropped), then voxel lines of five numbers: x, y, z, the
// name's index from 0, and a visibility mask that is not read. Other lines are passed over; a
// bad number, a name index outside the table or a first line that is no number ends the
// import there, and what was read before stays.
VoxelImport ReadVoxelExport(std::string_view text, const CellPlacement& where);

}  // namespace by
