#pragma once
#include <vector>

#include "platform/core/Template.h"

namespace by {

class ArcadeInput;
class Canvases;
class GameObject;
class Transform;

namespace level_parts {

// The three canvases of a level, as templates built afresh at each switch.
void MakeCanvasTemplates(Canvases& canvases, int level);
// The driving controls on a canvas of their own (arrows or wheel, camera slider), shown
// while the game runs; wired into input.
void BuildDrivingControls(ArcadeInput& input);

}  // namespace level_parts
}  // namespace by
