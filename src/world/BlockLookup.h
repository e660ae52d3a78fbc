#pragma once
#include <cstdint>

#include "platform/math/Vector3.h"

namespace by {

// The block in a cell of the loaded world (cell x spans x to x + 1 along each axis), 0 (air)
// where no chunk is loaded, above or below the world, or without a world.
uint8_t BlockAtCell(int x, int y, int z);
// The block whose cell holds this point.
uint8_t BlockAtPoint(Vector3 point);
// Whether the cell holding this point is water (the catalogue's "water").
bool WaterAtPoint(Vector3 point);

}  // namespace by
