#pragma once
#include <cstdint>
#include <span>

#include "persistence/VoxelModel.h"

namespace by {

// Reads a MagicaVoxel .vox file: "VOX ", its version, and the chunk MAIN holding SIZE and
// XYZI pairs (one per model), the palette RGBA (the editor's default palette when it is
// missing) and the scene graph (nTRN, nGRP, nSHP), whose translations and quarter turns put
// the models of one file together; without a scene graph they stand side by side along x.
// Other chunks (MATL, LAYR, rOBJ, ...) are passed over. MagicaVoxel is z up with its front
// toward -y; the model comes out in the world's axes, front toward -z, unmirrored.
VoxelReadResult ReadVox(std::span<const uint8_t> bytes);

// The editor's default palette, indexed by a voxel's colour index (entry 0 is unused).
const VoxelColour* VoxDefaultPalette();

}  // namespace by
