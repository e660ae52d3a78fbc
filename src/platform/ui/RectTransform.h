#pragma once
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace by {

class Canvas;
class ChangeWatch;
class GameObject;
class Transform;

// The rectangle of an interface element, placed inside its parent's rectangle.
//
// Interface space is screen pixels from the bottom-left corner: an element's world position
// (Transform::position) is the screen point of its pivot. A root Canvas puts itself at the
// centre of the screen with its scale factor as local scale, so everything below it works in
// reference units and the world matrix of any element maps its local units to screen pixels.
//
// How this component and the object's Transform share the work:
// - Anchors, pivot, anchoredPosition and sizeDelta live here. The Transform's local position
//   (x, y) follows from them: the anchor reference point inside the parent's rectangle (in the
//   parent's local units, whose origin is the parent's pivot) plus anchoredPosition. Setters
//   here update the Transform at once; z is left as it is.
// - When something else moves the Transform (SetPosition, SetLocalPosition, SetParent keeping
//   the world position), the next read here derives anchoredPosition back from the new local
//   position. SetParent keeping local values (worldPositionStays false) keeps anchoredPosition,
//   so the element takes the same place relative to its new parent.
// - localScale and localRotation stay on the Transform and act about the pivot: a scale of
//   (-1, 1, 1) mirrors the element with its children and pictures; a rotation about z turns it
//   on the screen, positive counter-clockwise.
// - Sibling order is draw order: later siblings are drawn above earlier ones and catch the
//   pointer first.
class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& o);
    ~RectTransform() override;

    // Anchors in fractions of the parent's rectangle, (0, 0) bottom-left to (1, 1) top-right.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // The point the element is placed by, scaled and rotated about, in fractions of its rect.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // The pivot's offset from the anchor reference point, in the parent's local units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Size beyond the anchors' span: the full size when both anchors meet.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Distances of the lower-left corner from the lower-left anchor and of the upper-right
    // corner from the upper-right anchor: stretch anchors with margins.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units with the pivot at the origin.
    Rect rect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right of the rect.
    std::array<Vector2, 4> worldCorners() const;
    // Smallest screen rectangle around the corners.
    Rect screenRect() const;
    // Local units of this element (pivot at the origin) to screen pixels and back.
    Matrix4x4 localToScreen() const;
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    // The same, false when the element is squashed flat and no local point exists.
    bool TryScreenToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The same for an element placed by this matrix with this rectangle (known already).
    static bool ContainsScreenPoint(const Matrix4x4& toScreen, const Rect& rect,
                                    Vector2 screenPoint);

    // The root canvas above (or on) this element, or null.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // Brings the Transform (and those of the ancestors) in line with these values after
    // outside moves and parent changes; reads do it themselves.
    void Sync() const;
    // The same for this element alone, once its parent is in line (the layout pass goes
    // top-down).
    void SyncWithParent() const;
    // The same when the parent's rectangle is known already (the walk hands it down, which
    // saves asking every ancestor for its rectangle again).
    void SyncUnder(const Rect& parentRect) const;
    // What rect() gives for an element below a parent with this rectangle.
    Rect RectUnder(const Rect& parentRect) const;
    // Adds everything this element's place is made from, its Transform's local values
    // included, and which component it is, to a watch.
    void WatchPlacement(ChangeWatch& watch) const;
    // The event system keeps this object in its pointer state: tell it when this goes.
    void MarkTracked() const;
    // For state that may keep interface objects only: the object, marked tracked, when it is a
    // live one with a RectTransform (which tells when it goes); null otherwise.
    static GameObject* Tracked(GameObject* go);

  private:
    void WritePosition() const;
    Vector2 AnchorReference(const RectTransform* parent) const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    Vector2 ParentSize(const RectTransform* parent) const;
    bool ApplyCanvasRoot() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    // What this component last wrote into the Transform, to tell outside moves apart.
    mutable Vector3 writtenLocal_;
    mutable bool written_ = false;
    mutable bool tracked_ = false;
    mutable GameObject* owner_ = nullptr;
};

}  // namespace by
