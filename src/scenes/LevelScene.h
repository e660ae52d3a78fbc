#pragma once

namespace by {

class Scene;

// An arcade level "level_<n>": the platform with its edge sensor, the bulldozer, the rock
// templates, the follow camera, the canvases and the driving controls, tuned for level n
// (1 to level_settings::kLevelCount).
void BuildLevelScene(Scene& scene, int level);

}  // namespace by
