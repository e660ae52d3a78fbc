#include "platform/ui/FocusHighlight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"

namespace by {

namespace {

constexpr int kCornerSteps = 8;

Vector2 ToScreen(const Matrix4x4& m, Vector2 p) {
    Vector3 w = m.MultiplyPoint3x4({p.x, p.y, 0});
    return {w.x, w.y};
}

// A band of the given width whose outer edge lies `outset` outside r, with its corners
// rounded to follow the house's rounded widgets (their radius grown by the outset): straight
// pieces along the sides, and each corner in steps between two arcs.
void Band(const Matrix4x4& m, Rect r, float outset, float width, Color c,
          std::vector<Quad2D>& out) {
    float outerRadius = std::min(
        {Style::kCornerRadius + outset, r.width * 0.5f + outset, r.height * 0.5f + outset});
    float innerRadius = std::max(0.0f, outerRadius - width);
    auto quad = [&](Vector2 a, Vector2 b, Vector2 cc, Vector2 d) {
        Quad2D q;
        q.corners[0] = ToScreen(m, a);
        q.corners[1] = ToScreen(m, b);
        q.corners[2] = ToScreen(m, cc);
        q.corners[3] = ToScreen(m, d);
        q.color = c;
        out.push_back(q);
    };
    float x0 = r.xMin() - outset, x1 = r.xMax() + outset;
    float y0 = r.yMin() - outset, y1 = r.yMax() + outset;
    float k = outerRadius;
    // The sides between the corners: bottom, top, left, right.
    quad({x0 + k, y0}, {x0 + k, y0 + width}, {x1 - k, y0 + width}, {x1 - k, y0});
    quad({x0 + k, y1 - width}, {x0 + k, y1}, {x1 - k, y1}, {x1 - k, y1 - width});
    quad({x0, y0 + k}, {x0, y1 - k}, {x0 + width, y1 - k}, {x0 + width, y0 + k});
    quad({x1 - width, y0 + k}, {x1 - width, y1 - k}, {x1, y1 - k}, {x1, y0 + k});
    // The corners, each about its arcs' centre, a quarter turn from its start angle.
    const struct {
        Vector2 centre;
        float start;
    } corners[4] = {{{x0 + k, y0 + k}, Mathf::PI},
                    {{x1 - k, y0 + k}, 1.5f * Mathf::PI},
                    {{x1 - k, y1 - k}, 0.0f},
                    {{x0 + k, y1 - k}, 0.5f * Mathf::PI}};
    for (const auto& corner : corners) {
        for (int i = 0; i < kCornerSteps; ++i) {
            float a0 = corner.start + 0.5f * Mathf::PI * i / kCornerSteps;
            float a1 = corner.start + 0.5f * Mathf::PI * (i + 1) / kCornerSteps;
            Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            quad(corner.centre + d0 * innerRadius, corner.centre + d0 * outerRadius,
                 corner.centre + d1 * outerRadius, corner.centre + d1 * innerRadius);
        }
    }
}

}  // namespace

void FocusHighlight::Append(const RectTransform& rt, float alpha, std::vector<Quad2D>& out) {
    Matrix4x4 m = rt.transform().localToWorldMatrix();
    Rect r = rt.rect();
    Color rim = Style::kFocusRim, ring = Style::kFocus;
    rim.a *= alpha;
    ring.a *= alpha;
    float ringOut = Style::kFocusGap + Style::kFocusRing;
    Band(m, r, ringOut + Style::kFocusRimWidth, Style::kFocusRimWidth, rim, out);
    Band(m, r, ringOut, Style::kFocusRing, ring, out);
}

}  // namespace by
