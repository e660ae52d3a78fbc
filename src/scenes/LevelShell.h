#pragma once

namespace by {

class GameObject;

// What the app adds to every level scene: the back key's "back to menu?" question over a
// stopped game, the levels' music behind the music switch, the player's settings, and scene
// changes that remember the way back. Call it from the level's scene builder.
GameObject* AddLevelShell();

}  // namespace by
