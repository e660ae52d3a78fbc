/*
 * Draws a text label as textured quads and redoes work only where its inputs changed. Populate
 * calls Prepare, which picks a whole pixel size and wrap width and lets Relayout rebuild the
 * layout when the key differs; Build then makes new quads when the look differs. layoutVersion_
 * ties the two caches together: it has to rise whenever layout_ is replaced, or Populate would go
 * on drawing old quads. Prepare also has to run before the atlas is read, since laying out can
 * rasterise glyphs into it.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ChangeWatch.h"
#include "platform/ui/GlyphAtlas.h"

namespace by {

namespace {
constexpr int kMaxPixelSize = 400;

// The lower bound keeps tiny text from rounding to size 0. A font size of 24 at 1.5 pixels per
// unit gives 36.
int PixelSizeFor(float fontSize, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, kMaxPixelSize);
}
}  // namespace

void Text::Relayout(int px, int maxWidth) {
    uint64_t generation = GlyphAtlas::Instance().generation();
    // Compared in place: a key built first would copy the text every frame.
    if (key_.pixelSize == px && key_.maxWidth == maxWidth && key_.style == fontStyle &&
        key_.lineSpacing == lineSpacing && key_.generation == generation && key_.text == text)
        return;
    Key k{text, px, maxWidth, fontStyle, lineSpacing, generation};
    ++layoutVersion_;
    std::shared_ptr<Font> font = Font::Get(fontStyle);
    if (!font) {
        layout_ = {};
        // The key is stored even without a font, so the lookup is not repeated until an input
        // changes.
        key_ = k;
        return;
    }
    layout_ = TextLayout::Build(*font, text, px, maxWidth, lineSpacing);
    // Rasterising may have filled the atlas and started a new generation mid-way.
    k.generation = layout_.atlasGeneration;
    key_ = k;
}

Vector2 Text::preferredSize(float maxWidth) const {
    std::shared_ptr<Font> font = Font::Get(fontStyle);
    if (!font || text.empty() || fontSize <= 0) return {};
    int px = PixelSizeFor(fontSize, 1.0f);
    // Undoes the rounding of the pixel size: 24.4 is measured at 24, so a width of 240 pixels is
    // reported as 244 units.
    float k = fontSize / static_cast<float>(px);
    int wrapAt = maxWidth > 0 ? std::max(1, static_cast<int>(std::floor(maxWidth / k))) : 0;
    TextLayout l = TextLayout::Build(*font, text, px, wrapAt, lineSpacing);
    return {static_cast<float>(l.width()) * k, static_cast<float>(l.height()) * k};
}

// A new field that affects the drawing has to reach Key or Look as well as this list, or the
// cached layout or quads would outlive a change to it.
void Text::WatchOwnLook(ChangeWatch& w) const {
    w.Add(text);
    w.Add(fontSize);
    w.Add(fontStyle);
    w.Add(alignment);
    w.Add(wrap);
    w.Add(lineSpacing);
    w.Add(shadow);
    w.Add(shadowColor);
    w.Add(shadowOffset);
}

void Text::Prepare(const GraphicContext& ctx) {
    if (text.empty() || fontSize <= 0) {
        // The version rises only when the text first becomes empty; later calls find the default
        // key and keep the cached, empty quads.
        if (!(key_ == Key{})) ++layoutVersion_;
        layout_ = {};
        key_ = {};
        return;
    }
    float ppu = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.0f;
    int px = PixelSizeFor(fontSize, ppu);
    // 0 means no wrapping, so a very narrow rectangle is held at 1 pixel. Otherwise the width goes
    // to the nearest pixel: 100.4 units at 1.5 become 151.
    int maxWidth =
        wrap ? std::max(1, static_cast<int>(std::floor(ctx.rect.width * ppu + 0.5f))) : 0;
    Relayout(px, maxWidth);
}

void Text::Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) {
    Prepare(ctx);
    const TexturePtr& atlas = GlyphAtlas::Instance().texture();
    Look l;
    std::copy(std::begin(ctx.toScreen.m), std::end(ctx.toScreen.m), l.toScreen.begin());
    l.rect = ctx.rect;
    l.color = DrawColor(ctx);
    l.pixelsPerUnit = ctx.pixelsPerUnit;
    l.alignment = alignment;
    l.shadow = shadow;
    l.shadowColor = shadowColor;
    l.shadowOffset = {shadowOffset.x, shadowOffset.y};
    l.atlas = atlas.get();
    l.atlasWidth = atlas ? atlas->width() : 0;
    l.atlasHeight = atlas ? atlas->height() : 0;
    l.layoutVersion = layoutVersion_;
    if (!built_ || !(l == look_)) {
        quads_.clear();
        Build(ctx, quads_);
        look_ = l;
        built_ = true;
    }
    out.insert(out.end(), quads_.begin(), quads_.end());
}

void Text::Build(const GraphicContext& ctx, std::vector<Quad2D>& out) const {
    if (layout_.glyphs.empty()) return;
    Color c = DrawColor(ctx);
    // The shadow's alpha is multiplied by this one, so a fully transparent label has nothing to
    // draw at all.
    if (c.a <= 0.0f) return;
    float ppu = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1.0f;

    // Glyph pixels map one to one onto screen pixels.
    float u = 1.0f / ppu;
    const Rect& r = ctx.rect;
    float blockH = static_cast<float>(layout_.height()) * u;
    float vf = VerticalFraction(alignment);
    // The top edge of the text block, with y pointing up. In a rectangle 100 high starting at 0, a
    // block 40 high has its top at 40, 70 or 100 for fractions 0, 0.5 and 1.
    float top = r.yMin() + blockH + (r.height - blockH) * vf;
    float hf = HorizontalFraction(alignment);

    const Matrix4x4& m = ctx.toScreen;
    // Axis-aligned at one pixel per pixel: whole-pixel line origins keep every glyph edge on
    // the pixel grid (glyph offsets are whole pixels already).
    bool snap = std::fabs(m.at(0, 1)) < 1e-4f && std::fabs(m.at(1, 0)) < 1e-4f;

    const TexturePtr& atlas = GlyphAtlas::Instance().texture();
    float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());

    auto emit = [&](Vector2 offset, Color col) {
        int line = -1;
        Vector2 origin;
        for (const auto& pg : layout_.glyphs) {
            // The origin is worked out once per line, which relies on the glyphs being stored line
            // by line as TextLayout::Build adds them.
            if (pg.line != line) {
                line = pg.line;
                float lw = static_cast<float>(layout_.lineWidths[static_cast<size_t>(line)]) * u;
                origin = {r.xMin() + (r.width - lw) * hf + offset.x,
                          top -
                              static_cast<float>(layout_.ascender + layout_.lineHeight * line) * u +
                              offset.y};
                if (snap) {
                    // The rounding is done in screen pixels and carried back to local units: a
                    // screen x of 10.3 at scale 1.5 moves the origin by -0.3 / 1.5 = -0.2.
                    Vector3 s = m.MultiplyPoint3x4({origin.x, origin.y, 0});
                    float dx = std::round(s.x) - s.x, dy = std::round(s.y) - s.y;
                    origin.x += dx / m.at(0, 0);
                    origin.y += dy / m.at(1, 1);
                }
            }
            const GlyphInfo& g = pg.glyph;
            // The glyph's top is measured up from the baseline, so a top of 18 and a height of 20
            // put the lower edge 2 pixels below it.
            Rect quad{origin.x + static_cast<float>(pg.x + g.left) * u,
                      origin.y + static_cast<float>(g.top - g.height) * u,
                      static_cast<float>(g.width) * u, static_cast<float>(g.height) * u};
            Rect uv{static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah,
                    static_cast<float>(g.width) / aw, static_cast<float>(g.height) / ah};
            out.push_back(MakeQuad(m, quad, uv, col, atlas));
        }
    };
    if (shadow) {
        Color sc = shadowColor;
        sc.a *= c.a;
        // Emitted before the glyphs so that their quads follow it in the list.
        emit(shadowOffset, sc);
    }
    emit({0, 0}, c);
}

}  // namespace by
