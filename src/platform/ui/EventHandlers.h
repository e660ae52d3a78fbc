#pragma once
#include "platform/ui/PointerEventData.h"

namespace by {

// Pointer event receivers. A component takes part by deriving from Component and from the
// handler interfaces it wants (multiple inheritance); the event system finds them on the
// object under the pointer or, for down, up, click, drag, drop and scroll, on its nearest
// ancestor that has one. Enter and exit reach every object from the one under the pointer up
// to the first ancestor shared with the previous one.

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, wherever the pointer is when it goes up.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Sent after the up when the pointer is released over the object that took the press. A
// press that turned into a drag is no click unless the receiver asks for those too.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
    virtual bool ClickAfterDrag() const { return false; }
};

// Sent on the press to the object that will receive drags; it may turn off the threshold.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Every frame the pressed pointer moves while dragging; eventData.delta is the movement.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Sent to the object under a dragging pointer when it is released (before the end drag);
// eventData.pointerDrag is the dragged object. The picture that follows the pointer while it
// drags should let rays through, or it is the one under the pointer.
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// The mouse wheel turned over the object; eventData.scrollDelta is the turn, in steps, up and
// right positive.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Keyboard and gamepad events, sent to the selected object only (EventSystem).
enum class MoveDirection { None, Left, Right, Up, Down };

struct MoveEventData {
    MoveDirection moveDir = MoveDirection::None;
    // Set by a receiver that used the move itself (a slider stepping its value): the
    // selection then stays.
    bool used = false;
};

// A direction key, D-pad press or stick push while selected, before the selection moves.
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveEventData& eventData) = 0;
};

// Return, keypad Enter, Space or the gamepad's south button while selected.
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace by
