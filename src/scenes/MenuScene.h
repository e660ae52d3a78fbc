#pragma once

namespace by {

class Scene;
class Template;

// The menu scene "menu": the level buttons, the way back to the world, how to play, the
// music switch, the progress reset and the outside links.
void BuildMenuScene(Scene& scene);

// One level button: its label, and its lock overlay as the last child.
Template MakeLevelButtonTemplate();

}  // namespace by
