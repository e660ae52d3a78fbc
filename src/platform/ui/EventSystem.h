#pragma once
#include <map>
#include <vector>

#include "platform/app/RunState.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PointerEventData.h"

namespace by {

class GameObject;

// Routes the pointers of the frame's input (the mouse's left button as pointer -1, every
// finger as its own pointer) to interface elements: down, up, click, potential drag, begin
// drag, drag, end drag, drop, enter and exit. The element hit is the topmost graphic under
// the pointer that catches rays (highest canvas first, later siblings above earlier ones);
// events bubble from it to the nearest ancestor with a handler. The mouse is left alone in
// frames with fingers on the screen (touch screens also report them as mouse events) and
// while the cursor is locked. The mouse wheel scrolls what is under the mouse (scroll events).
// Each pointer drags on its own: two fingers can drag two things at once.
//
// After the pointers, keyboard and gamepad navigation: a selected widget, moved by the arrows,
// Tab, the D-pad and the left stick, pressed by Return, Space or the gamepad's south button.
// It takes keys only while a menu has the focus; Navigator.h has the rule.
class EventSystem {
  public:
    // The event system of the running interface subsystem, or null when there is none.
    static EventSystem* current();

    // Whether that pointer is over an element that catches rays. Without an interface
    // subsystem: false.
    static bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeft);
    // Whether any pointer (mouse or finger) is over such an element.
    static bool IsAnyPointerOverGameObject();
    // The topmost element catching rays at a screen point, and all of them, topmost first.
    static GameObject* RaycastAt(Vector2 screenPoint);
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    // The state of a pointer, or null when it is not known (a lifted finger).
    static const PointerEventData* Pointer(int pointerId);

    // Distance in screen pixels a pressed pointer moves before it counts as dragging, at
    // 160 dots per inch; denser screens scale it up.
    static inline float pixelDragThreshold = 10.0f;
    static inline const RunStateReset runStateReset{"EventSystem",
                                                    [] { pixelDragThreshold = 10.0f; }};
    static float DragThreshold();

    // The selected widget's object for keyboard and gamepad navigation, or null. A menu
    // selects its first widget when it opens; the focus shows once a navigation key is used.
    GameObject* currentSelectedGameObject() const { return navigator_.selected(); }
    void SetSelectedGameObject(GameObject* go) { navigator_.Select(go); }
    bool focusVisible() const { return navigator_.focusVisible(); }
    // Whether navigation takes the arrow, Tab and submit keys now (a menu has the focus), so
    // that game code leaves them alone. Without an interface subsystem: false.
    static bool NavigationTakesKeys();

    // One frame of pointer and navigation processing (the interface subsystem's BeforeUpdate).
    void Process();
    // An object with a RectTransform is going away: forget it in every pointer.
    static void ObjectGone(const GameObject* go);

  private:
    friend class UiSystem;
    void ProcessMouse();
    void Scroll(PointerEventData& p, Vector2 wheel);
    void ProcessPointer(PointerEventData& p, Vector2 position, bool press, bool release);
    void Press(PointerEventData& p, GameObject* hit);
    void Release(PointerEventData& p, GameObject* hit);
    void Drag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* target);
    void Forget(const GameObject* go);

    PointerEventData mouse_;
    bool mouseSeen_ = false;
    std::map<int, PointerEventData> fingers_;
    Navigator navigator_;
};

}  // namespace by
