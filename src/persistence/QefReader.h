#pragma once
#include <string_view>

#include "persistence/VoxelModel.h"

namespace by {

// Reads a Qubicle Exchange Format text: three header lines, the size line "x y z", the number
// of colours and one "r g b" line each (0 to 1), then one "x y z colour mask" line per voxel.
// Qubicle's axes are y up with z toward the viewer; the model comes out in the world's axes,
// its front toward -z. Lines may end with LF or CR LF; blank lines are skipped.
VoxelReadResult ReadQef(std::string_view text);

}  // namespace by
