#include "platform/ui/Image.h"

#include <algorithm>

namespace by {

namespace {

Rect AspectFit(Rect r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

void Image::Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) {
    Color c = DrawColor(ctx);
    if (c.a <= 0.0f) return;
    Rect r = ctx.rect;
    bool sliced = type == Type::Sliced && texture && texture->width() > 0 &&
                  texture->height() > 0 &&
                  (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0);
    if (!sliced) {
        if (preserveAspect && texture && texture->height() > 0 && uvRect.height != 0) {
            float aspect = (uvRect.width * texture->width()) / (uvRect.height * texture->height());
            r = AspectFit(r, std::abs(aspect));
        }
        out.push_back(MakeQuad(ctx.toScreen, r, uvRect, c, texture));
        return;
    }
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    float tw = static_cast<float>(texture->width());
    float th = static_cast<float>(texture->height());
    // Borders in local units, shrunk together when the rect is smaller than both of them.
    float l = border.left / ppu, rr = border.right / ppu;
    float b = border.bottom / ppu, t = border.top / ppu;
    if (l + rr > r.width && l + rr > 0) {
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
    const float us[4] = {uvRect.xMin(), uvRect.xMin() + border.left / tw,
                         uvRect.xMax() - border.right / tw, uvRect.xMax()};
    const float vs[4] = {uvRect.yMin(), uvRect.yMin() + border.bottom / th,
                         uvRect.yMax() - border.top / th, uvRect.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            out.push_back(MakeQuad(ctx.toScreen, cell, uv, c, texture));
        }
    }
}

}  // namespace by
