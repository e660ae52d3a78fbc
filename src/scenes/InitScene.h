#pragma once

namespace by {

class Scene;

// The start-up scene "init": the loading stripes while the level progress is read, then the
// world.
void BuildInitScene(Scene& scene);

}  // namespace by
