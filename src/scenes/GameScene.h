#pragma once

namespace by {

class Scene;

// The world scene "game": the world core with the chunk streamer, the chunk template, the
// player with its camera, and the sun.
void BuildGameScene(Scene& scene);

}  // namespace by
