#pragma once
#include <optional>

#include "platform/math/Vector3.h"

namespace by {

// Where a player can stand near a column of the loaded world: on the top of a solid cube
// (not leaves or a window, not water, not a plant or a shaped block) with two cells of air
// above it. Columns are tried nearest first, out to `radius` cells; the point is the middle
// of the top face of that cube. Empty when the chunk of the first column is not loaded yet
// (try again later) or no column in reach will do.
std::optional<Vector3> FindStandingPlace(int x0, int z0, int radius);

// Whether the chunk holding that column is loaded.
bool ColumnLoaded(int x, int z);

}  // namespace by
