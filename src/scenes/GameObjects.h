#pragma once

namespace by {

class GameObject;
class Transform;

// The world scene's placeable things: the catalogue of objects, characters and cars built
// from their box models, the object manager on the world's core object, and the context
// buttons (push, talk, get in, get out, remove) beside the crosshair.
void BuildObjects(GameObject& world, Transform& runningPanel);

}  // namespace by
