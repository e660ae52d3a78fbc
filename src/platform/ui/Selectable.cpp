#include "platform/ui/Selectable.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ChildPath.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace by {

namespace {
// The tint on every graphic of the object and its active descendants but one, found in place
// (this runs for every widget every frame).
void TintBelow(const GameObject& go, const Graphic* except, Color tint) {
    for (const auto& c : go.components()) {
        if (c->destroyed()) continue;
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g != except) g->SetStateTint(tint);
    }
    for (const Transform* t : go.transform().children()) {
        const GameObject& child = t->gameObject();
        if (child.activeSelf()) TintBelow(child, except, tint);
    }
}
}  // namespace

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
    // Asked for every widget every frame: the components are looked at in place.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            Component* comp = c.get();
            // By the type's identity: comparing type_info by name would cost a string compare
            // for every other component (the engine is one program, its types unique).
            if (comp->destroyed() || &typeid(*comp) != &typeid(CanvasGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(comp);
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
    if (gameObject().activeInHierarchy()) TintBelow(gameObject(), g, child);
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
