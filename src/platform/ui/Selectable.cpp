#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ChildPath.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace by {

Selectable::Selectable(const Selectable& o)
    : Component(o), interactable(o.interactable), navigable(o.navigable), colors(o.colors) {
    if (o.targetGraphic)
        targetPath_ = ChildPathOf(o.gameObject().transform(), &o.targetGraphic->transform());
    else
        targetPath_ = o.targetPath_;
}

Graphic* Selectable::resolvedTargetGraphic() const {
    if (targetGraphic) return targetGraphic;
    if (!targetPath_.empty()) {
        if (Graphic* g = ResolveChildPath<Graphic>(transform(), targetPath_)) return g;
    }
    return gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

bool Selectable::isPressed() const {
    return !pressedBy_.empty() || Time::unscaledTime < submitPressUntil_;
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == &gameObject();
}

bool Selectable::hasVisibleFocus() const {
    EventSystem* es = EventSystem::current();
    return es && es->focusVisible() && isSelected();
}

void Selectable::ShowSubmitPress() {
    submitPressUntil_ = Time::unscaledTime + kSubmitPressTime;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (hasVisibleFocus()) return State::Selected;
    if (isHovered()) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshLook() {
    Graphic* g = resolvedTargetGraphic();
    if (!g) return;
    State state = currentState();
    // Labels and icons fade with a disabled widget, so that it reads as off at a glance.
    Color child{1, 1, 1, state == State::Disabled ? colors.disabledColor.a : 1.0f};
    for (Graphic* other : gameObject().GetComponentsInChildren<Graphic>())
        if (other != g) other->SetStateTint(child);
    switch (state) {
        case State::Normal:
            g->SetStateTint(colors.normalColor);
            break;
        case State::Highlighted:
            g->SetStateTint(colors.highlightedColor);
            break;
        case State::Selected:
            g->SetStateTint(colors.selectedColor);
            break;
        case State::Pressed:
            g->SetStateTint(colors.pressedColor);
            break;
        case State::Disabled:
            g->SetStateTint(colors.disabledColor);
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) pressedBy_.insert(e.pointerId);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    pressedBy_.erase(e.pointerId);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    hoveredBy_.insert(e.pointerId);
}

void Selectable::OnPointerExit(PointerEventData& e) {
    hoveredBy_.erase(e.pointerId);
}

void Selectable::OnDisable() {
    // Ups and exits do not reach an inactive widget: start clean when it comes back.
    pressedBy_.clear();
    hoveredBy_.clear();
    submitPressUntil_ = -1.0;
}

}  // namespace by
