#pragma once
#include <vector>

#include "platform/math/Vector2.h"

namespace by {

class GameObject;

// The state of one pointer (the mouse, or one finger) handed to every pointer event.
// Positions are screen pixels from the bottom-left.
struct PointerEventData {
    static constexpr int kMouseLeft = -1;  // the mouse's pointer id; fingers use their finger id

    int pointerId = kMouseLeft;
    Vector2 position;
    // Movement since the pointer's position one frame earlier.
    Vector2 delta;
    Vector2 pressPosition;
    // The mouse wheel's turn in this frame, for scroll events.
    Vector2 scrollDelta;
    // True once a pressed pointer has moved past the drag threshold (at once on its first
    // movement when useDragThreshold was turned off on the potential-drag event).
    bool dragging = false;
    bool useDragThreshold = true;
    // Still a click if released on the pressed object; a drag starting elsewhere ends it.
    bool eligibleForClick = false;
    bool pressed = false;  // the pointer is down

    // The topmost object under the pointer that catches rays (null over nothing).
    GameObject* pointerCurrentRaycast = nullptr;
    // The object the pointer is over as far as enter/exit events went.
    GameObject* pointerEnter = nullptr;
    // The object that took the press (the down handler, else the click handler), the object
    // hit on the press, and the object that receives drag events: during a drag and in the
    // drop, the dragged object.
    GameObject* pointerPress = nullptr;
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    // Every object the pointer is inside: pointerEnter and its ancestors.
    std::vector<GameObject*> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace by
