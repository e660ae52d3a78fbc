#pragma once

namespace by {

// Fills the build list with every scene of the game, in order.
void RegisterScenes();

}  // namespace by
