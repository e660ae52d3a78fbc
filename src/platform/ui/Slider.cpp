/*
 * Turns pointer presses, drags and direction keys into a value, and moves the fill's and handle's
 * anchors to show it. Pointer input passes through UpdateDrag as a fraction of the slide area, key
 * input adds a step, and both end in Set, which clamps, stores, redraws and then notifies.
 * RefreshLook places the anchors again on each call, so a direct change to a public field such as
 * maxValue or direction shows without a setter. OnPointerDown has to come before a drag, because
 * it sets the grab offset that UpdateDrag subtracts.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/ChildPath.h"
#include "platform/ui/RectTransform.h"

namespace by {

Slider::Slider(const Slider& o)
    : Selectable(o),
      IDragHandler(o),
      IInitializePotentialDragHandler(o),
      IMoveHandler(o),
      direction(o.direction),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      value_(o.value_) {
    // The copy must not move the source's fill and handle, so its two pointers stay null and paths
    // are kept for fill() and handle() to look up below the copy. A source that is itself a copy
    // may have only paths, which are passed on. Listeners of onValueChanged are not carried over.
    const Transform& root = o.gameObject().transform();
    fillPath_ = o.fillRect ? ChildPathOf(root, &o.fillRect->transform()) : o.fillPath_;
    handlePath_ = o.handleRect ? ChildPathOf(root, &o.handleRect->transform()) : o.handlePath_;
}

RectTransform* Slider::fill() const {
    return fillRect ? fillRect : ResolveChildPath<RectTransform>(transform(), fillPath_);
}

RectTransform* Slider::handle() const {
    return handleRect ? handleRect : ResolveChildPath<RectTransform>(transform(), handlePath_);
}

RectTransform* Slider::slideArea() const {
    if (RectTransform* h = handle())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fill())
        if (RectTransform* p = f->parentRect()) return p;
    return gameObject().GetComponent<RectTransform>();
}

bool Slider::horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    float t = (value_ - minValue) / (maxValue - minValue);
    // The limits are public and can change after value_ was stored: a value of 8 in 0 to 10 reads
    // as 1, not 2, once maxValue drops to 4.
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

bool Slider::Set(float v, bool notify) {
    // The limits may be given backwards, so they are sorted for the clamp only; the fraction keeps
    // their order, and 8 between 10 and 0 reads as 0.2.
    float lo = minValue < maxValue ? minValue : maxValue;
    float hi = minValue < maxValue ? maxValue : minValue;
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Runs after the value is stored and drawn, so a listener reads the new value.
    if (changed && notify) onValueChanged.Invoke(value_);
    return changed;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    // Anchors count from the left and the bottom. RightToLeft at 0.25 gives t = 0.75: the handle
    // sits there and the fill spans 0.75 to 1.
    if (reversed()) t = 1.0f - t;
    int axis = horizontal() ? 0 : 1;
    auto along = [axis](Vector2 v, float a) {
        if (axis == 0)
            v.x = a;
        else
            v.y = a;
        return v;
    };
    if (RectTransform* f = fill()) {
        // The fill grows from the start side to the value; across, it keeps its anchors.
        Vector2 mn = along(f->anchorMin(), reversed() ? t : 0.0f);
        Vector2 mx = along(f->anchorMax(), reversed() ? 1.0f : t);
        if (f->anchorMin() != mn || f->anchorMax() != mx) f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handle()) {
        Vector2 mn = along(h->anchorMin(), t), mx = along(h->anchorMax(), t);
        if (h->anchorMin() != mn || h->anchorMax() != mx) h->SetAnchors(mn, mx);
    }
}

void Slider::RefreshLook() {
    Selectable::RefreshLook();
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = slideArea();
    if (!area) return;
    Vector2 local;
    if (!area->TryScreenToLocal(e.position - pressOffset_, local)) return;
    Rect r = area->rect();
    float size = horizontal() ? r.width : r.height;
    if (size <= 0) return;
    float t = horizontal() ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    pressOffset_ = {};
    // Grabbing the handle keeps it where it was grabbed; pressing the track jumps there.
    RectTransform* h = handle();
    if (h && h->ContainsScreenPoint(e.position)) {
        auto c = h->worldCorners();
        Vector2 centre = (c[0] + c[2]) * 0.5f;
        // With the centre at x 100 and the grab at 106 the offset is 6, so a drag to 156 counts as
        // 150.
        pressOffset_ = e.position - centre;
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnMove(MoveEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    float way = 0;
    if (horizontal() && e.moveDir == MoveDirection::Right) way = 1;
    if (horizontal() && e.moveDir == MoveDirection::Left) way = -1;
    if (!horizontal() && e.moveDir == MoveDirection::Up) way = 1;
    if (!horizontal() && e.moveDir == MoveDirection::Down) way = -1;
    // Keys across the axis leave the event unused, so navigation can still act on it.
    if (way == 0) return;
    // On a reversed slider the key towards the higher end lowers the value, so the handle follows
    // the key's direction.
    if (reversed()) way = -way;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + way * step);
    e.used = true;
}

}  // namespace by
