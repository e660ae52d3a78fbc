/*
 * Shared base of drawn interface elements: it tests pointer hits against the element's rectangle,
 * reports the values its look depends on, and turns local rectangles into textured screen quads.
 * Subclasses take their tint from DrawColor and their geometry from MakeQuad when they add quads.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/RectTransform.h"

namespace by {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 p) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

void Graphic::WatchLook(ChangeWatch& w) const {
    struct Base {
        Color color, stateTint;
        float raycastTarget;
    };
    // The flag goes in as a float, so the record holds no bool that would bring padding bytes with
    // it.
    w.Add(Base{color, stateTint_, raycastTarget ? 1.0f : 0.0f});
    WatchOwnLook(w);
}

bool Graphic::RaycastPlaced(Vector2 p, const Matrix4x4& toScreen, const Rect& rect) const {
    return RectTransform::ContainsScreenPoint(toScreen, rect, p);
}

Color Graphic::DrawColor(const GraphicContext& ctx) const {
    Color c = color * stateTint_;
    c.a *= ctx.alpha;
    return c;
}

Quad2D Graphic::MakeQuad(const Matrix4x4& m, Rect r, Rect uv, Color c, const TexturePtr& tex) {
    Quad2D q;
    // Corners run lower left, upper left, upper right, lower right; the uv entries below must keep
    // the same order or the picture turns or flips.
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0},
                              {r.xMin(), r.yMax(), 0},
                              {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = m.MultiplyPoint3x4(local[i]);
        q.corners[i] = {w.x, w.y};
    }
    q.uv[0] = {uv.xMin(), uv.yMin()};
    q.uv[1] = {uv.xMin(), uv.yMax()};
    q.uv[2] = {uv.xMax(), uv.yMax()};
    q.uv[3] = {uv.xMax(), uv.yMin()};
    q.color = c;
    q.texture = tex;
    return q;
}

}  // namespace by
