/*
 * Turns a picture into screen quads: one plain quad, up to nine for a sliced border, or a cut-down
 * shape for a partial fill. Populate compares a snapshot of all inputs, made by LookFor, with the
 * one behind its kept quads and calls Build only when they differ. Build then picks the form and
 * leaves the border and fill cases to AppendSliced and AppendFilled.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/ChangeWatch.h"

namespace by {

namespace {

// Returns the largest centred rectangle of the given width to height ratio inside r. A 200x100
// rectangle with aspect 1 becomes 100x100, moved right by 50.
Rect AspectFit(Rect r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// The texture coordinates of a local point of the rectangle.
Vector2 UvAt(Rect r, Rect uv, Vector2 p) {
    // A rectangle with no width or height maps to the start of the texture range instead of
    // dividing by zero.
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

// Like MakeQuad, but for any four local points; each takes its texture coordinates from its place
// within r, so a partial shape shows the matching part of the picture unstretched.
Quad2D PolygonQuad(const Matrix4x4& m, Rect r, Rect uv, const Vector2 (&local)[4], Color c,
                   const TexturePtr& tex) {
    Quad2D q;
    for (int i = 0; i < 4; ++i) {
        Vector3 w = m.MultiplyPoint3x4({local[i].x, local[i].y, 0});
        q.corners[i] = {w.x, w.y};
        q.uv[i] = UvAt(r, uv, local[i]);
    }
    q.color = c;
    q.texture = tex;
    return q;
}

Vector2 OriginDirection(Image::FillOrigin o) {
    switch (o) {
        case Image::FillOrigin::Bottom:
            return {0, -1};
        case Image::FillOrigin::Right:
            return {1, 0};
        case Image::FillOrigin::Top:
            return {0, 1};
        case Image::FillOrigin::Left:
            return {-1, 0};
    }
    return {0, -1};
}

// Where a hand from the centre at this angle meets the edge of the square -1..1.
Vector2 SquareEdge(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // The larger of the two is at least about 0.707, so the division is never by zero. At 45
    // degrees both components become 1, the corner.
    float k = std::max(std::fabs(c), std::fabs(s));
    return {c / k, s / k};
}

}  // namespace

// Every setting that Build or its helpers read has to be recorded here; one left out would let
// Populate go on using old quads after it changes.
Image::Look Image::LookFor(const GraphicContext& ctx) const {
    Look l;
    std::copy(std::begin(ctx.toScreen.m), std::end(ctx.toScreen.m), l.toScreen.begin());
    l.rect = ctx.rect;
    l.color = DrawColor(ctx);
    l.texture = texture.get();
    l.textureWidth = texture ? texture->width() : 0;
    l.textureHeight = texture ? texture->height() : 0;
    l.uvRect = uvRect;
    l.type = type;
    l.border = {border.left, border.bottom, border.right, border.top};
    l.pixelsPerUnit = pixelsPerUnit;
    l.fillCenter = fillCenter;
    l.preserveAspect = preserveAspect;
    l.fillClockwise = fillClockwise;
    l.fillMethod = fillMethod;
    l.fillOrigin = fillOrigin;
    l.fillAmount = fillAmount;
    return l;
}

void Image::WatchOwnLook(ChangeWatch& w) const {
    // The texture's size decides the slices and the kept aspect; its pixels are the
    // renderer's business.
    struct Settings {
        const Texture* texture;
        int32_t textureWidth, textureHeight;
        Rect uvRect;
        Border border;
        float pixelsPerUnit, fillAmount;
        Type type;
        FillMethod fillMethod;
        FillOrigin fillOrigin;
        // fillCenter, preserveAspect and fillClockwise, one bit each.
        uint32_t flags;
    };
    // Padding bytes have no defined value, so a comparison of raw bytes could report a change
    // where there is none. A new field must keep the record tightly packed and this sum up to
    // date.
    static_assert(sizeof(Settings) == sizeof(void*) + 16 * 4, "no padding");
    w.Add(
        Settings{texture.get(), texture ? texture->width() : 0, texture ? texture->height() : 0,
                 uvRect, border, pixelsPerUnit, fillAmount, type, fillMethod, fillOrigin,
                 (fillCenter ? 1u : 0u) | (preserveAspect ? 2u : 0u) | (fillClockwise ? 4u : 0u)});
}

void Image::Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) {
    Look l = LookFor(ctx);
    // built_ covers the first call, when look_ does not yet describe any quads.
    if (!built_ || !(l == look_)) {
        quads_.clear();
        Build(ctx, quads_);
        look_ = l;
        built_ = true;
    }
    out.insert(out.end(), quads_.begin(), quads_.end());
}

void Image::Build(const GraphicContext& ctx, std::vector<Quad2D>& out) const {
    Color c = DrawColor(ctx);
    // A fully transparent image adds no quads, and Populate keeps that empty result like any
    // other.
    if (c.a <= 0.0f) return;
    Rect r = ctx.rect;
    // A sliced image without a texture or without any border falls through and is drawn as an
    // ordinary quad.
    bool sliced = type == Type::Sliced && texture && texture->width() > 0 &&
                  texture->height() > 0 &&
                  (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0);
    if (sliced) {
        AppendSliced(ctx.toScreen, r, uvRect, border, pixelsPerUnit, fillCenter, c, texture, out);
        return;
    }
    if (preserveAspect && texture && texture->height() > 0 && uvRect.height != 0) {
        // The ratio is that of the shown part of the texture, not of the whole. A mirrored uvRect
        // has a negative side, hence the absolute value below.
        float aspect = (uvRect.width * texture->width()) / (uvRect.height * texture->height());
        r = AspectFit(r, std::abs(aspect));
    }
    // A full fill needs no cutting and takes the plain quad.
    if (type == Type::Filled && fillAmount < 1.0f) {
        AppendFilled(ctx, r, c, out);
        return;
    }
    out.push_back(MakeQuad(ctx.toScreen, r, uvRect, c, texture));
}

void Image::AppendFilled(const GraphicContext& ctx, Rect r, Color c,
                         std::vector<Quad2D>& out) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    if (fillMethod != FillMethod::Radial360) {
        // Straight across: the shown part of the rectangle and of the texture shrink together.
        Rect part = r, uv = uvRect;
        if (fillMethod == FillMethod::Horizontal) {
            part.width *= amount;
            uv.width *= amount;
            // The quad shrinks towards its left edge by default. For Right it is moved back
            // against the right edge: width 200 at amount 0.25 leaves 50, starting 150 further on.
            // Any other origin fills from the left.
            if (fillOrigin == FillOrigin::Right) {
                part.x = r.xMax() - part.width;
                uv.x = uvRect.xMax() - uv.width;
            }
        } else {
            part.height *= amount;
            uv.height *= amount;
            // Same for the height, where any origin but Top fills from the bottom.
            if (fillOrigin == FillOrigin::Top) {
                part.y = r.yMax() - part.height;
                uv.y = uvRect.yMax() - uv.height;
            }
        }
        out.push_back(MakeQuad(ctx.toScreen, part, uv, c, texture));
        return;
    }
    // Swept round the centre: a fan from the centre through the rectangle's edge, from the
    // origin's edge middle, past the corners, to where the hand stops. The sweep goes by
    // angle in the rectangle's own square shape, so an eighth of it always ends at a corner.
    Vector2 o = OriginDirection(fillOrigin);
    float start = std::atan2(o.y, o.x);
    // Angles grow anticlockwise with y pointing up, so a clockwise sweep subtracts.
    float way = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 2.0f * Mathf::PI;
    std::vector<float> angles{start};
    // The corners lie an eighth of a turn on from the edge middle, then a quarter apart.
    for (int k = 0; k < 4; ++k) {
        float along = (0.25f + 0.5f * static_cast<float>(k)) * Mathf::PI;
        // Only corners already passed are added. Each stretch between neighbouring angles
        // therefore lies on one side of the rectangle, and a straight edge between them is exact.
        if (along < sweep) angles.push_back(start + way * along);
    }
    angles.push_back(start + way * sweep);
    Vector2 centre = r.center();
    Vector2 half{r.width * 0.5f, r.height * 0.5f};
    auto edge = [&](float a) {
        Vector2 e = SquareEdge(a);
        return Vector2{centre.x + e.x * half.x, centre.y + e.y * half.y};
    };
    // Each quad covers two stretches and the next begins where it ended. At amount 0.5 the angles
    // are 0, 45, 135 and 180 degrees from the start: the first quad takes 0 to 135, the second 135
    // to 180. With no second stretch left, the last point repeats and the quad becomes a triangle.
    for (size_t i = 0; i + 1 < angles.size(); i += 2) {
        Vector2 b = edge(angles[i]);
        Vector2 m = edge(angles[i + 1]);
        Vector2 e = i + 2 < angles.size() ? edge(angles[i + 2]) : m;
        const Vector2 fan[4] = {centre, b, m, e};
        out.push_back(PolygonQuad(ctx.toScreen, r, uvRect, fan, c, texture));
    }
}

void Image::AppendSliced(const Matrix4x4& toScreen, Rect r, Rect uvRect, const Border& border,
                         float pixelsPerUnit, bool fillCenter, Color c, const TexturePtr& texture,
                         std::vector<Quad2D>& out) {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    float tw = static_cast<float>(texture->width());
    float th = static_cast<float>(texture->height());
    // Borders in local units, shrunk together when the rect is smaller than both of them.
    float l = border.left / ppu, rr = border.right / ppu;
    float b = border.bottom / ppu, t = border.top / ppu;
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 24 and 24 in a width of 36 give k = 0.75, so both become 18 and the middle
        // column has no width.
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Texture cuts use the unshrunk borders in texture pixels, so a squeezed corner still shows
    // its whole artwork, only smaller.
    const float us[4] = {uvRect.xMin(), uvRect.xMin() + border.left / tw,
                         uvRect.xMax() - border.right / tw, uvRect.xMax()};
    const float vs[4] = {uvRect.yMin(), uvRect.yMin() + border.bottom / th,
                         uvRect.yMax() - border.top / th, uvRect.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Cell (1, 1) is the middle one; leaving it out draws just the frame.
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Drops cells with no area, such as the column of a border that is 0 or a middle used
            // up by shrunken borders.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            out.push_back(MakeQuad(toScreen, cell, uv, c, texture));
        }
    }
}

}  // namespace by
