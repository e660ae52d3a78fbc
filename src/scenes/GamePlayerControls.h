#pragma once

namespace by {

class Transform;

// The on-screen controls of the running game, put into its panel: the look area behind
// everything, the steering pad at the lower left with jump (up and down while flying) and the
// fly toggle at the lower right, all mirrored together by the switch beside them, the input
// merger that reads them with the keys, and the mouse-look hint.
void BuildTouchControls(Transform& runningPanel);

}  // namespace by
