/*
 * Turns drags, wheel steps and focus changes into new anchored positions for the content. Content
 * and view are compared in the local units of the content's parent, where OffsetAfter tells how
 * far a proposed position breaks the limits and SetContentPosition alone writes the result.
 * Pointer handlers place the content directly, while LateUpdate follows the focus, springs or
 * coasts when no drag holds the content, measures the drag's speed for the coasting that follows,
 * and reports movement. dragPointer_ and velocity_ are the state that both sides share.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ChildPath.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace by {

namespace {

// A rectangle's upright bounds in another element's local units.
Rect BoundsIn(const RectTransform& space, const RectTransform& r) {
    auto corners = r.worldCorners();
    Vector2 lo, hi;
    // The first corner seeds both bounds; starting from the zero vectors would wrongly pull the
    // origin into the rectangle.
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector2 p = space.ScreenToLocal(corners[i]);
        lo = i == 0 ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How far one axis of the content must move to lie within the view. Content smaller than
// the view counts as the view's size, grown about its pivot.
float AxisOffset(float cmin, float csize, float vmin, float vsize, float pivot) {
    // With a view of 0 to 100 and content 60 long, pivot 1 lowers cmin by 40, so only content
    // lying at 40 to 100 gets offset 0. Pivot 0 rests it at 0 to 60.
    if (csize < vsize) {
        cmin -= (vsize - csize) * pivot;
        csize = vsize;
    }
    if (cmin > vmin) return vmin - cmin;
    if (cmin + csize < vmin + vsize) return vmin + vsize - (cmin + csize);
    return 0.0f;
}

// Content pulled past an edge by `over` shows less of it the farther it goes, never more
// than the view's size.
float RubberDelta(float over, float viewSize) {
    // Guards the division below. For example, over = 100 with a view of 200 gives k = 1 - 1/1.275,
    // about 0.216, so about 43 units show. The result keeps the sign of over.
    if (viewSize <= 0) return 0.0f;
    float k = 1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward target that takes about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never past the target
        out = target;
        speed = 0;
    }
    return out;
}

// Returns a reference, so the per-axis loop in LateUpdate writes straight into the vector.
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      IInitializePotentialDragHandler(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IEndDragHandler(o),
      IScrollHandler(o),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity) {
    // The copy must not point at the source's children, so content and viewport stay null and are
    // found by path below the copy's own root. A source that is itself still working by path hands
    // its path on. Drag state, speed and listeners are not copied.
    const Transform& root = o.gameObject().transform();
    contentPath_ = o.content ? ChildPathOf(root, &o.content->transform()) : o.contentPath_;
    viewportPath_ = o.viewport ? ChildPathOf(root, &o.viewport->transform()) : o.viewportPath_;
}

RectTransform* ScrollRect::contentRect() const {
    // A pointer that is set wins over the path. The path is looked up again on each call and the
    // result may be null, which callers check.
    return content ? content : ResolveChildPath<RectTransform>(transform(), contentPath_);
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport;
    if (RectTransform* v = ResolveChildPath<RectTransform>(transform(), viewportPath_)) return v;
    return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* c = contentRect();
    RectTransform* space = c ? c->parentRect() : nullptr;
    RectTransform* v = viewRect();
    return space && v ? BoundsIn(*space, *v) : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = contentRect();
    RectTransform* space = c ? c->parentRect() : nullptr;
    return space ? BoundsIn(*space, *c) : Rect{};
}

Vector2 ScrollRect::OffsetAfter(Vector2 delta) const {
    RectTransform* c = contentRect();
    if (!c) return {};
    // Both bounds are those of the content where it stands now, so delta must be measured from the
    // current anchored position, not from a drag's start. A locked axis reports 0.
    Rect v = ViewBounds(), b = ContentBounds();
    Vector2 off;
    if (horizontal) off.x = AxisOffset(b.x + delta.x, b.width, v.x, v.width, c->pivot().x);
    if (vertical) off.y = AxisOffset(b.y + delta.y, b.height, v.y, v.height, c->pivot().y);
    return off;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = contentRect();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // Callers may pass a move on both axes; the locked one is dropped here.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect v = ViewBounds(), b = ContentBounds();
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // Content 300 wide starting 50 left of a view 100 wide gives 50 / 200 = 0.25.
        return csize > vsize ? (vmin - cmin) / (csize - vsize) : 0.0f;
    };
    return {axis(b.x, b.width, v.x, v.width), axis(b.y, b.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 t) {
    RectTransform* c = contentRect();
    if (!c) return;
    Rect v = ViewBounds(), b = ContentBounds();
    Vector2 pos = c->anchoredPosition();
    // The inverse of normalizedPosition: t = 0.25 with 300 in 100 wants the content's left edge 50
    // before the view's, and pos shifts by the difference from where that edge is now. An axis
    // where the content fits stays put.
    if (b.width > v.width) pos.x += v.x - t.x * (b.width - v.width) - b.x;
    if (b.height > v.height) pos.y += v.y - t.y * (b.height - v.height) - b.y;
    SetContentPosition(pos);
    velocity_ = {};
}

void ScrollRect::ScrollIntoView(const RectTransform& target) {
    RectTransform* c = contentRect();
    RectTransform* space = c ? c->parentRect() : nullptr;
    if (!space) return;
    Rect v = ViewBounds(), t = BoundsIn(*space, target);
    Vector2 move;
    // For a view of 0 to 100, a target at 120 to 150 moves the content by -50. An oversized target
    // lines up its left edge here and its top edge below.
    if (t.width > v.width || t.xMin() < v.xMin())
        move.x = v.xMin() - t.xMin();
    else if (t.xMax() > v.xMax())
        move.x = v.xMax() - t.xMax();
    if (t.height > v.height || t.yMax() > v.yMax())
        move.y = v.yMax() - t.yMax();
    else if (t.yMin() < v.yMin())
        move.y = v.yMin() - t.yMin();
    Vector2 now = c->anchoredPosition();
    Vector2 pos = now + move;
    if (movementType != MovementType::Unrestricted) pos += OffsetAfter(pos - now);
    SetContentPosition(pos);
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    // A finger laid on a coasting list stops it.
    if (!isDragging()) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = contentRect();
    RectTransform* space = c ? c->parentRect() : nullptr;
    // One pointer drags at a time; a second finger on the same view is ignored.
    if (!isActiveAndEnabled() || isDragging() || !space) return;
    dragPointer_ = e.pointerId;
    velocity_ = {};
    // Measured in the parent's space, which stays still while the content moves; the content's own
    // units would shift under the pointer during the drag.
    pointerStart_ = space->ScreenToLocal(e.position);
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = contentRect();
    RectTransform* space = c ? c->parentRect() : nullptr;
    if (e.pointerId != dragPointer_ || !space) return;
    Vector2 now = c->anchoredPosition();
    // Worked out from the drag's start rather than added up event by event, so the rubber
    // resistance below is applied once to the full pull and does not compound.
    Vector2 pos = contentStart_ + (space->ScreenToLocal(e.position) - pointerStart_);
    if (!horizontal) pos.x = now.x;
    if (!vertical) pos.y = now.y;
    if (movementType != MovementType::Unrestricted) {
        Vector2 off = OffsetAfter(pos - now);
        // off points back inside, so this puts the content exactly at the edge. Subtracting the
        // rubber then lets it out again by less: 100 past the edge of a 200 view ends about 43
        // past it.
        pos += off;
        if (movementType == MovementType::Elastic) {
            Rect v = ViewBounds();
            if (off.x != 0) pos.x -= RubberDelta(off.x, v.width);
            if (off.y != 0) pos.y -= RubberDelta(off.y, v.height);
        }
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // velocity_ is kept, so LateUpdate can carry on with the flick or start the spring from that
    // speed.
    if (e.pointerId == dragPointer_) dragPointer_ = kNoPointer;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = contentRect();
    if (!isActiveAndEnabled() || !c || !c->parentRect()) return;
    Vector2 w = e.scrollDelta;
    // The wheel turned up shows what lies above: the content goes down. A view that only
    // scrolls sideways takes the ordinary wheel too, turned down going right.
    Vector2 move{-w.x, -w.y};
    // One step down (w.y = -1) at sensitivity 40 moves the content 40 to the left.
    if (horizontal && !vertical && w.x == 0) move.x = w.y;
    move *= scrollSensitivity;
    Vector2 now = c->anchoredPosition();
    Vector2 pos = now + move;
    // Elastic views are held at the edge here too, so the wheel never stretches them.
    if (movementType != MovementType::Unrestricted) pos += OffsetAfter(pos - now);
    SetContentPosition(pos);
    velocity_ = {};
}

void ScrollRect::OnDisable() {
    dragPointer_ = kNoPointer;
    velocity_ = {};
    // Without this, the first frame of a drag after re-enabling could take a speed from a position
    // recorded before the pause.
    havePrevious_ = false;
}

void ScrollRect::FollowSelection() {
    EventSystem* es = EventSystem::current();
    RectTransform* c = contentRect();
    if (!es || !c) return;
    GameObject* focused = es->focusVisible() ? es->currentSelectedGameObject() : nullptr;
    // Scrolls once per change of focus, so the user can then scroll the focused widget out of
    // view. When the focus stops being visible followed_ becomes null, and showing it again on the
    // same widget scrolls again.
    if (focused == followed_) return;
    followed_ = focused;
    if (!focused || !focused->transform().IsChildOf(c->transform())) return;
    if (RectTransform* rt = focused->GetComponent<RectTransform>()) ScrollIntoView(*rt);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = contentRect();
    if (!c || !c->parentRect()) return;
    // Runs before the positions are read, so the spring and the speed below start from where the
    // focus has put the content.
    FollowSelection();
    float dt = Time::unscaledDeltaTime;
    Vector2 now = c->anchoredPosition();
    Vector2 offset = OffsetAfter({});
    if (!isDragging() && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = now;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Along(velocity_, axis);
            float& p = Along(pos, axis);
            float off = Along(offset, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                v = 0;
            } else if (movementType == MovementType::Elastic && off != 0) {
                // Close enough to snap; this ends the spring and lets the view come to rest.
                if (std::fabs(off) < 0.01f) {
                    p += off;
                    v = 0;
                } else {
                    // The spring keeps its own speed: cutting it when slow would leave the
                    // content creeping the last bit of the way.
                    p = SmoothDamp(p, p + off, v, elasticity, dt);
                }
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however many frames that took. Below 1 unit per
                // second it stops.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // Clamped content has coasted freely above and is brought back to the edge before anything
        // is written.
        if (movementType == MovementType::Clamped) pos += OffsetAfter(pos - now);
        SetContentPosition(pos);
    }
    Vector2 after = c->anchoredPosition();
    if (isDragging() && inertia && dt > 0 && havePrevious_)
        velocity_ = Vector2::Lerp(velocity_, (after - previousPosition_) / dt, dt * 10.0f);
    previousPosition_ = after;
    havePrevious_ = true;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    // Needs a non-null content, which LateUpdate has checked. The first call only records the
    // position and raises nothing. pos is read before the listeners run, so a move made by a
    // listener is reported in the next frame.
    Vector2 pos = contentRect()->anchoredPosition();
    if (notified_ && pos != notifiedPosition_) onValueChanged.Invoke(normalizedPosition());
    notifiedPosition_ = pos;
    notified_ = true;
}

}  // namespace by
