/*
 * Turns each frame's touches and mouse state into pointer events for interface elements. Process
 * feeds fingers, or the mouse when there are none, through ProcessPointer, which raycasts, updates
 * enter and exit, and then hands over to Press, Release or Drag. What a press chose stays in the
 * pointer's PointerEventData until its release, so later frames know where up, click and drag
 * events go. Handlers may destroy objects in the middle of this; Forget then nulls the stored
 * pointers, and delivery to a null object does nothing. The static queries read the same records
 * through the running UiSystem.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTraversal.h"

namespace by {

namespace {

GameObject* ParentOf(GameObject* go) {
    Transform* p = go->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

bool Contains(const std::vector<GameObject*>& v, const GameObject* go) {
    return std::find(v.begin(), v.end(), go) != v.end();
}

}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::current();
    return ui ? &ui->events() : nullptr;
}

// Reads what the last processing left in pointerEnter and casts no new ray. A pointer that is not
// known counts as over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* p = Pointer(pointerId);
    return p && p->pointerEnter != nullptr;
}

bool EventSystem::IsAnyPointerOverGameObject() {
    EventSystem* es = current();
    if (!es) return false;
    if (es->mouseSeen_ && es->mouse_.pointerEnter) return true;
    for (const auto& [id, p] : es->fingers_)
        if (p.pointerEnter) return true;
    return false;
}

GameObject* EventSystem::RaycastAt(Vector2 p) {
    if (!current()) return nullptr;
    UiSystem* ui = UiSystem::current();
    auto hits = ui ? ui->RaycastAll(p, true) : UiTraversal::RaycastAll(p, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) {
    if (!current()) return {};
    UiSystem* ui = UiSystem::current();
    return ui ? ui->RaycastAll(p, false) : UiTraversal::RaycastAll(p, false);
}

// The mouse has a record only once ProcessMouse has read a position, and a finger only until
// Process erases it. The result points into the live record, so a finger's must not be kept across
// frames.
const PointerEventData* EventSystem::Pointer(int pointerId) {
    EventSystem* es = current();
    if (!es) return nullptr;
    if (pointerId == PointerEventData::kMouseLeft) return es->mouseSeen_ ? &es->mouse_ : nullptr;
    auto it = es->fingers_.find(pointerId);
    return it == es->fingers_.end() ? nullptr : &it->second;
}

bool EventSystem::NavigationTakesKeys() {
    EventSystem* es = current();
    return es && es->navigator_.TakesKeys();
}

// Screens below 160 dpi keep the plain threshold, denser ones scale it: with the default 10, 96
// dpi gives 10 pixels and 320 dpi gives 20.
float EventSystem::DragThreshold() {
    return pixelDragThreshold * std::max(1.0f, Screen::dpi / 160.0f);
}

void EventSystem::ObjectGone(const GameObject* go) {
    if (EventSystem* es = current()) es->Forget(go);
}

// Every stored pointer to the object has to go here, because later steps would follow it after the
// object is gone. The address is only compared in the pointer records.
void EventSystem::Forget(const GameObject* go) {
    auto scrub = [go](PointerEventData& p) {
        for (GameObject** f : {&p.pointerCurrentRaycast, &p.pointerEnter, &p.pointerPress,
                               &p.rawPointerPress, &p.pointerDrag})
            if (*f == go) *f = nullptr;
        std::erase(p.hovered, go);
    };
    scrub(mouse_);
    for (auto& [id, p] : fingers_) scrub(p);
    navigator_.Forget(go);
}

void EventSystem::Process() {
    const std::vector<Touch> touches = Input::touches();
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        // Must be asked before the next line, whose lookup creates the entry.
        bool isNew = !fingers_.contains(t.fingerId);
        PointerEventData& p = fingers_[t.fingerId];
        if (isNew) {
            p.pointerId = t.fingerId;
            // Starting from the finger's own position makes its first delta zero instead of a jump
            // from the default position.
            p.position = t.position;
        }
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger seen for the first time is a press even when it already ended: a tap
        // shorter than a frame still clicks.
        bool press = !p.pressed && (isNew || t.phase == TouchPhase::Began);
        ProcessPointer(p, t.position, press, ended);
        if (ended) {
            // A lifted finger is over nothing, so whatever it was inside gets its exit before the
            // record is dropped.
            HandleEnterExit(p, nullptr);
            fingers_.erase(t.fingerId);
        }
    }
    // Fingers that vanished without an end (focus lost): release them where they were.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        PointerEventData& p = it->second;
        // Passing the stored position keeps the delta at zero, and the release flag ends a press
        // or drag just as a normal lift would.
        ProcessPointer(p, p.position, false, true);
        HandleEnterExit(p, nullptr);
        it = fingers_.erase(it);
    }
    if (touches.empty()) ProcessMouse();
    navigator_.Process();
}

// While the cursor is locked a press under way is released at its last position and all hovered
// objects are left. Later locked frames find nothing pressed or hovered and send nothing.
void EventSystem::ProcessMouse() {
    if (Input::cursorLocked()) {
        if (mouse_.pressed) ProcessPointer(mouse_, mouse_.position, false, true);
        HandleEnterExit(mouse_, nullptr);
        return;
    }
    if (!Input::mousePresent()) return;
    Vector3 mp = Input::mousePosition();
    Vector2 pos{mp.x, mp.y};
    if (!mouseSeen_) {
        mouseSeen_ = true;
        mouse_.pointerId = PointerEventData::kMouseLeft;
        mouse_.position = pos;
    }
    bool held = Input::GetMouseButton(0);
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    // Edges first; the held state catches a press or release whose edge was missed.
    bool press = down || (held && !mouse_.pressed);
    // A button that went down but is no longer held is released in the same frame, so
    // ProcessPointer runs Press and then Release and the press cannot stay stuck.
    bool release = up || (!held && (mouse_.pressed || press));
    ProcessPointer(mouse_, pos, press, release);
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel != Vector2{}) Scroll(mouse_, wheel);
}

// Uses the hit ProcessPointer has just stored, so it has to run after it. The wheel turn is
// cleared again so that other events of this pointer do not carry it.
void EventSystem::Scroll(PointerEventData& p, Vector2 wheel) {
    p.scrollDelta = wheel;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast,
                                                    [&p](IScrollHandler& h) { h.OnScroll(p); });
    p.scrollDelta = {};
}

// Enter and exit come first, so an object has been entered before it gets the down. Press and
// release may both be set, for a tap shorter than a frame. Dragging starts no earlier than the
// frame after the press.
void EventSystem::ProcessPointer(PointerEventData& p, Vector2 pos, bool press, bool release) {
    p.delta = pos - p.position;
    p.position = pos;
    GameObject* hit = RectTransform::Tracked(RaycastAt(pos));
    p.pointerCurrentRaycast = hit;
    HandleEnterExit(p, hit);
    if (press) {
        p.delta = {};
        Press(p, hit);
    }
    if (release) {
        if (p.pressed) Release(p, hit);
    } else if (p.pressed && !press) {
        Drag(p);
    }
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    // Set before the potential drag event below, whose receiver may switch it off.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.rawPointerPress = hit;
    navigator_.PointerPressed(hit);
    GameObject* handler = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a down handler the nearest click handler takes the press. Release compares
    // pointerPress with the click target, so a widget that handles only clicks would otherwise get
    // none.
    if (!handler) handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress = RectTransform::Tracked(handler);
    // Looked up apart from the press, so it may be another object: for a button inside a scrolling
    // list the button takes the press and the list the drag.
    p.pointerDrag = RectTransform::Tracked(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (p.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            p.pointerDrag,
            [&p](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

// The order is up, click, drop, end drag. The dragging flag and the targets are reset last because
// the steps before still read them.
void EventSystem::Release(PointerEventData& p, GameObject* hit) {
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress,
                                              [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the release to lead to the same object as the press. If a child took the down
    // but only its parent handles clicks, the two differ and no click is sent.
    if (p.pointerPress && p.pointerPress == clickTarget && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress, [&p](IPointerClickHandler& h) {
            if (!p.dragging || h.ClickAfterDrag()) h.OnPointerClick(p);
        });
    }
    if (p.pointerDrag && p.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&p](IDropHandler& h) { h.OnDrop(p); });
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag,
                                                [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.pressed = false;
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
}

// Once the threshold is passed, dragging stays set until the release, even if the pointer returns
// to its start. It is set without a drag receiver too, so a long slide over a plain button is no
// click unless the button asks for it.
void EventSystem::Drag(PointerEventData& p) {
    if (!p.IsPointerMoving()) return;
    if (!p.dragging) {
        float th = DragThreshold();
        // Squared lengths save a root. With a threshold of 20, a move of (12, 16) gives 400, which
        // is not below 400, so the drag begins.
        if (p.useDragThreshold && (p.position - p.pressPosition).sqrMagnitude() < th * th) return;
        p.dragging = true;
        if (p.pointerDrag) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                p.pointerDrag, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            // A drag taken by another object (a scrolling parent) ends the press.
            if (p.pointerPress != p.pointerDrag) {
                ExecuteEvents::Execute<IPointerUpHandler>(
                    p.pointerPress, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
                p.eligibleForClick = false;
                p.pointerPress = nullptr;
                p.rawPointerPress = nullptr;
            }
        }
    }
    if (p.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(p.pointerDrag, [&p](IDragHandler& h) { h.OnDrag(p); });
}

// Compares the chain from the target upward with the hovered list. Moving from A to its sibling B
// under P sends exit to A and enter to B, and nothing to P. A null target leaves everything.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* target) {
    // The objects the pointer is inside now: the target and its interface ancestors.
    std::vector<GameObject*> chain;
    for (GameObject* g = target; g; g = ParentOf(g))
        if (GameObject* t = RectTransform::Tracked(g)) chain.push_back(t);
    // Leave what is no longer under the pointer (deepest first), enter what is new.
    std::vector<GameObject*> old = p.hovered;
    for (GameObject* g : old) {
        if (Contains(chain, g)) continue;
        std::erase(p.hovered, g);
        ExecuteEvents::Execute<IPointerExitHandler>(
            g, [&p](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    // Changed between the two loops: exit handlers still see the old element here, enter handlers
    // the new one.
    p.pointerEnter = chain.empty() ? nullptr : chain.front();
    for (GameObject* g : chain) {
        if (Contains(old, g)) continue;
        p.hovered.push_back(g);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            g, [&p](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
    // Restores the deepest-first order that the next round of exits relies on; appending B after a
    // kept P had left P, B.
    p.hovered = chain;
}

}  // namespace by
