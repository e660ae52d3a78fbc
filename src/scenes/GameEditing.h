#pragma once

namespace by {

class GameObject;
class Transform;

// Block editing in the world scene: the crosshair and the aimed-block marker, the builder's
// corner markers, the touch buttons that delete, rotate, mark corners, undo and redo, and the
// editing components on the world's core object.
void BuildEditing(GameObject& world, Transform& runningPanel);

}  // namespace by
