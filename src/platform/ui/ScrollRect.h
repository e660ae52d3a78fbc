#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace by {

class RectTransform;

// A scroll view: content larger than its viewport, moved by dragging (mouse or finger) and by
// the mouse wheel, along either axis or both. A flick keeps it going and slowing down
// (inertia); pulled past an edge it gives way less and less and springs back when let go
// (elastic), or it stops at the edge (clamped). Content smaller than the viewport rests at
// its pivot's side (a short list with its pivot at the top stays at the top). The viewport
// cuts the content with a RectMask2D (UiBuilder::MakeScrollView puts one there), so parts
// scrolled out are neither drawn nor pressed. A widget inside that takes the keyboard and
// gamepad focus is scrolled into view. Buttons inside still click when tapped; a drag that
// starts on them scrolls instead. The content is a child of the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

    RectTransform* content = nullptr;
    // The visible window; this element's own rectangle when not set.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes (roughly) to bring content pulled past an edge back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the speed left after a second of coasting.
    float decelerationRate = 0.135f;
    // Content units moved by one step of the mouse wheel.
    float scrollSensitivity = 40.0f;
    // The normalised position, once in each frame in which the content moved.
    UiEvent<Vector2> onValueChanged;

    // Content units per second, in the content's parent's units.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragPointer_ != kNoPointer; }

    // 0 shows the content's left or bottom end, 1 its right or top end; 0 along an axis where
    // the content fits.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    // Moves the content the least that brings a rectangle inside it into view (its start,
    // top or left, when it is larger than the viewport), within the movement's limits.
    void ScrollIntoView(const RectTransform& target);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    static constexpr int kNoPointer = -1000;

    RectTransform* contentRect() const;
    RectTransform* viewRect() const;
    // Bounds in the content's parent's units.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by delta, must move back to lie within the viewport.
    Vector2 OffsetAfter(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    void FollowSelection();
    void NotifyIfMoved();

    Vector2 velocity_;
    int dragPointer_ = kNoPointer;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool havePrevious_ = false;
    Vector2 notifiedPosition_;
    bool notified_ = false;
    const void* followed_ = nullptr;  // the focused object last scrolled to
    std::string contentPath_, viewportPath_;
};

}  // namespace by
