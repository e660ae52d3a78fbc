#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ChildPath.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace by {

namespace {

// Hides a graphic with those below it for this frame's drawing; the widget's look is set
// afresh every frame, so nothing stays hidden once the toggle turns.
void Hide(Graphic* g) {
    if (!g) return;
    for (Graphic* x : g->gameObject().GetComponentsInChildren<Graphic>()) {
        Color tint = x->stateTint();
        tint.a = 0;
        x->SetStateTint(tint);
    }
}

}  // namespace

Toggle::Toggle(const Toggle& o)
    : Selectable(o), IPointerClickHandler(o), ISubmitHandler(o), isOn_(o.isOn_) {
    const Transform& root = o.gameObject().transform();
    graphicPath_ = o.graphic ? ChildPathOf(root, &o.graphic->transform()) : o.graphicPath_;
    offGraphicPath_ =
        o.offGraphic ? ChildPathOf(root, &o.offGraphic->transform()) : o.offGraphicPath_;
    groupFromParents_ =
        o.groupFromParents_ || (o.group_ && o.transform().IsChildOf(o.group_->transform()));
}

Toggle::~Toggle() {
    if (group_) group_->Remove(this);
}

Graphic* Toggle::onGraphic() const {
    return graphic ? graphic : ResolveChildPath<Graphic>(transform(), graphicPath_);
}

Graphic* Toggle::offGraphicResolved() const {
    return offGraphic ? offGraphic : ResolveChildPath<Graphic>(transform(), offGraphicPath_);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The group's rules hold while the group is switched on, shown or not: settings loaded
    // into a hidden options panel keep one radio button on.
    bool grouped = group_ && group_->enabled();
    if (!on && grouped && !group_->allowSwitchOff) return;
    isOn_ = on;
    if (on && grouped) group_->TurnOthersOff(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
    groupFromParents_ = false;
    if (g == group_) return;
    if (group_) group_->Remove(this);
    group_ = g;
    if (!g) return;
    g->Add(this);
    if (isOn_ && g->enabled()) g->TurnOthersOff(this, true);
}

void Toggle::Flip() {
    if (isActiveAndEnabled() && IsInteractable()) Set(!isOn_, true);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    Flip();
}

void Toggle::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ShowSubmitPress();
    Flip();
}

void Toggle::OnEnable() {
    if (groupFromParents_) SetGroup(gameObject().GetComponentInParent<ToggleGroup>());
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::RefreshLook() {
    Selectable::RefreshLook();
    Hide(isOn_ ? offGraphicResolved() : onGraphic());
}

}  // namespace by
