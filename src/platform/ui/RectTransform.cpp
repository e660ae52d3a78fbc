/*
 * Derives an element's rectangle from its parent's and keeps its anchored position and its
 * Transform's local position in step. Either side may be changed: writtenLocal_ remembers what was
 * last written, so a different value in the Transform means it was moved directly and the anchored
 * position follows. Sync runs this from the outermost element down, and setters and screen queries
 * go through it first. A canvas at the top is instead fitted to the screen, which makes world
 * coordinates below it screen pixels. Const methods also write this state, so reading a position
 * can move Transforms.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/EventSystem.h"

namespace by {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
// At least one pixel each way, so a screen without size does not give the root an empty rectangle.
Vector2 ScreenSize() {
    return {static_cast<float>(std::max(Screen::width, 1)),
            static_cast<float>(std::max(Screen::height, 1))};
}
}  // namespace

RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_) {
    // Takes in any direct move of the original's Transform before its anchored position is copied.
    o.Sync();
    anchoredPosition_ = o.anchoredPosition_;
    // The copy's Transform starts with the original's local values: a copy moved afterwards
    // (placed at a world position) takes its place from that move, otherwise it keeps these.
    writtenLocal_ = o.writtenLocal_;
    written_ = o.written_;
}

RectTransform::~RectTransform() {
    // Only elements handed out through Tracked are reported. The owner stored earlier is used here
    // instead of asking for it during destruction.
    if (tracked_ && owner_) EventSystem::ObjectGone(owner_);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Keeps overwriting the result while climbing, so the outermost canvas wins over nested ones.
    // The climb ends at the first parent without a RectTransform.
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (Canvas* c = r->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::ParentSize(const RectTransform* parent) const {
    return parent ? parent->rect().size() : Vector2{};
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent) const {
    if (!parent) return {};
    return AnchorReferenceIn(parent->rect());
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
    // The reference is the pivot's place between the anchors. In a parent from -100 to 100 with
    // anchors 0.25 and 0.75, pivot 0 gives -50 and pivot 0.5 gives 0.
    Vector2 a = LerpUnclamped(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// Stretch plus sizeDelta, laid out around the pivot as origin: a parent 800 wide, anchors 0 and 1
// and a sizeDelta of -20 give 780, running from -390 to 390 at pivot 0.5. Taking the parent's
// rectangle as an argument spares the climb that rect() makes.
Rect RectTransform::RectUnder(const Rect& parentRect) const {
    Vector2 size = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Vector2 size;
    const RectTransform* parent = parentRect();
    // Only a canvas without a parent RectTransform takes the screen's size, in canvas units: 1920
    // pixels at scale 2 are 960 units, from -480 to 480. Its own anchors and pivot play no part. A
    // nested canvas is sized like any other element.
    Canvas* own = parent ? nullptr : gameObject().GetComponent<Canvas>();
    if (own) {
        size = ScreenSize() / own->scaleFactor();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    size = Mul(ParentSize(parent), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Centres a top canvas on the screen, scales it and removes any turn, so direct changes to these
// are undone at the next sync; only z is kept. Returns false for every other element, which then
// follows its anchors.
bool RectTransform::ApplyCanvasRoot() const {
    if (parentRect()) return false;
    Canvas* c = gameObject().GetComponent<Canvas>();
    if (!c) return false;
    float s = c->scaleFactor();
    Transform& t = transform();
    Vector2 screen = ScreenSize();
    Vector3 lp = t.localPosition();
    Vector3 want{screen.x * 0.5f, screen.y * 0.5f, lp.z};
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition(want);
    Vector3 scale{s, s, s};
    if (t.localScale().x != s || t.localScale().y != s || t.localScale().z != s)
        t.SetLocalScale(scale);
    if (t.localRotation() != Quaternion::identity()) t.SetLocalRotation(Quaternion::identity());
    anchoredPosition_ = {want.x, want.y};
    writtenLocal_ = want;
    written_ = true;
    return true;
}

// Marks the element so that its destructor informs EventSystem. Pointers that outlive a call
// should be stored through this.
GameObject* RectTransform::Tracked(GameObject* go) {
    if (!go || go->destroyed()) return nullptr;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return nullptr;
    rt->MarkTracked();
    return go;
}

void RectTransform::MarkTracked() const {
    tracked_ = true;
    owner_ = &gameObject();
}

void RectTransform::SyncWithParent() const {
    owner_ = &gameObject();
    if (ApplyCanvasRoot()) return;
    const RectTransform* parent = parentRect();
    if (parent)
        SyncUnder(parent->rect());
    else
        SyncUnder(Rect{});
}

void RectTransform::SyncUnder(const Rect& parentRect) const {
    owner_ = &gameObject();
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    Vector2 ref = AnchorReferenceIn(parentRect);
    // A direct move shows as a difference from the last write: with the reference at 50 and
    // anchored 10, 60 was written, and finding 80 makes the anchored position 30. If only the
    // parent changed, the local value still matches, so the anchored position stays and the
    // element follows its new reference.
    if (written_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y))
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition(want);
    writtenLocal_ = want;
    written_ = true;
}

void RectTransform::WatchPlacement(ChangeWatch& w) const {
    // One block of floats: the watch compares it in one go.
    struct Placement {
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector3 writtenLocal;
        // A float rather than a bool, so that no padding bytes with unspecified values end up in
        // the block.
        float written;
    };
    const Transform& t = transform();
    // The element's identity is part of the watch, so another element with equal numbers still
    // counts as a change.
    w.Add(this);
    w.Add(Placement{t.localPosition(), t.localRotation(), t.localScale(), anchorMin_, anchorMax_,
                    pivot_, sizeDelta_, anchoredPosition_, writtenLocal_, written_ ? 1.0f : 0.0f});
}

void RectTransform::Sync() const {
    // Parents first: a child's place depends on its parent's rectangle and position.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncWithParent();
}

// Writes without looking for a direct move, so callers must Sync before they change a field or
// such a move would be lost. On a top canvas the value lasts only until the next Sync centres it
// again.
void RectTransform::WritePosition() const {
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    Vector2 ref = AnchorReference(parentRect());
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition(want);
    writtenLocal_ = want;
    written_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    WritePosition();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    anchorMin_ = v;
    WritePosition();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    WritePosition();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    WritePosition();
}

// The anchored position is kept, so the element shifts: with both anchors at one point, a width of
// 100 and pivot x going from 0 to 1, it lands 100 units to the left.
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    WritePosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    WritePosition();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Sync();
    // Measured before either field changes, since both enter into the old offset. With sizeDelta
    // 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives sizeDelta 80 and
    // position 10, and the maximum stays at 50.
    Vector2 offset = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    WritePosition();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Sync();
    Vector2 offset = v - (anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_));
    sizeDelta_ += offset;
    // The mirror case: the position moves by the pivot's share of the growth, which holds the
    // minimum offset still.
    anchoredPosition_ += Mul(offset, pivot_);
    WritePosition();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    // Solves the size formula for sizeDelta: 150 wide in a parent of 400 with anchors 0 and 0.5
    // needs -50. Without a parent the size is sizeDelta itself.
    Vector2 parent = ParentSize(parentRect());
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    WritePosition();
}

Matrix4x4 RectTransform::localToScreen() const {
    Sync();
    return transform().localToWorldMatrix();
}

// Corners run from lower left through upper left and upper right to lower right, in the element's
// own orientation, so a turned element's first corner need not be the lowest on screen.
std::array<Vector2, 4> RectTransform::worldCorners() const {
    Matrix4x4 m = localToScreen();
    Rect r = rect();
    Vector3 c[4] = {{r.xMin(), r.yMin(), 0},
                    {r.xMin(), r.yMax(), 0},
                    {r.xMax(), r.yMax(), 0},
                    {r.xMax(), r.yMin(), 0}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vector3 w = m.MultiplyPoint3x4(c[i]);
        out[i] = {w.x, w.y};
    }
    return out;
}

// The upright box around the corners; a square of side 100 turned by 45 degrees gives one about
// 141 wide.
Rect RectTransform::screenRect() const {
    auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// The screen plane only: the 2D part of the world matrix, inverted by hand so that an element
// squashed to nothing (scale 0) reports no point instead of garbage.
bool ScreenToLocalBy(const Matrix4x4& m, Vector2 p, Vector2& out) {
    float a = m.at(0, 0), c = m.at(0, 1), tx = m.at(0, 3);
    float b = m.at(1, 0), d = m.at(1, 1), ty = m.at(1, 3);
    float det = a * d - b * c;
    // The determinant is the area scale of the matrix, so near zero the element has no area and
    // the division below would blow up. The output is left untouched then.
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (a * y - b * x) / det};
    return true;
}
}  // namespace

bool RectTransform::TryScreenToLocal(Vector2 p, Vector2& out) const {
    return ScreenToLocalBy(localToScreen(), p, out);
}

bool RectTransform::ContainsScreenPoint(const Matrix4x4& m, const Rect& r, Vector2 p) {
    Vector2 local;
    // Empty rectangles are rejected before the inversion, and an element squashed flat contains no
    // point.
    if (r.width <= 0 || r.height <= 0 || !ScreenToLocalBy(m, p, local)) return false;
    return r.Contains(local);
}

// Drops the success flag: when the element has no area the result is the default vector. Callers
// that must tell the difference need TryScreenToLocal.
Vector2 RectTransform::ScreenToLocal(Vector2 p) const {
    Vector2 out;
    TryScreenToLocal(p, out);
    return out;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    return ContainsScreenPoint(localToScreen(), rect(), p);
}

}  // namespace by
