/*
 * Packs glyph bitmaps into one texture by shelves, horizontal strips stacked from the bottom and
 * each filled left to right. Allocate pads the requested size and retries TryPlace, calling Grow
 * between attempts until the glyph fits or both sides are at the limit. Write then fills in the
 * coverage at the corner Allocate returned, so the two are called in that order. Reset frees the
 * whole area at once, as single glyphs are never released.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace by {

namespace {
constexpr int kPad = 1;  // empty texels around each glyph, so linear filtering never bleeds
}

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    texture_ = std::make_shared<Texture>(kStartSize, kStartSize, "glyphs");
    texture_->filter = FilterMode::Linear;
    // Transparent white, so that filtering at glyph edges never darkens the colour.
    auto& px = texture_->MutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
}

bool GlyphAtlas::TryPlace(int w, int h, int& x, int& y) {
    int W = texture_->width(), H = texture_->height();
    // A glyph may take from 70 to 100 percent of a shelf's height: a shelf of 20 accepts heights
    // 14 to 20.
    for (Shelf& s : shelves_) {
        // A shelf much taller than the glyph would waste its height: keep sizes together.
        if (h <= s.height && h * 10 >= s.height * 7 && s.used + w <= W) {
            x = s.used;
            y = s.y;
            s.used += w;
            return true;
        }
    }
    if (top_ + h > H || w > W) return false;
    shelves_.push_back({top_, h, w});
    x = 0;
    y = top_;
    top_ += h;
    return true;
}

void GlyphAtlas::Grow() {
    int W = texture_->width(), H = texture_->height();
    int nw = W, nh = H;
    // The shorter side doubles, width first on a tie: 256x256, 512x256, 512x512 and so on.
    if (W <= H)
        nw = W * 2;
    else
        nh = H * 2;
    std::vector<uint8_t> old = texture_->pixels();
    texture_->Resize(nw, nh);
    auto& px = texture_->MutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    // Rows are copied one by one because the stride changes with the width. Each texel keeps its x
    // and y, so the shelves stay valid, but texture coordinates divided by the old size do not.
    for (int row = 0; row < H; ++row)
        std::memcpy(&px[static_cast<size_t>(row) * nw * 4], &old[static_cast<size_t>(row) * W * 4],
                    static_cast<size_t>(W) * 4);
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    int pw = w + 2 * kPad, ph = h + 2 * kPad;
    while (!TryPlace(pw, ph, x, y)) {
        if (texture_->width() >= kMaxSize && texture_->height() >= kMaxSize) {
            full_ = true;
            return false;
        }
        Grow();
    }
    x += kPad;
    y += kPad;
    return true;
}

void GlyphAtlas::Write(int x, int y, int w, int h, const uint8_t* rows, int pitch) {
    auto& px = texture_->MutablePixels();
    int W = texture_->width();
    for (int r = 0; r < h; ++r) {
        // Bitmap rows run top-down; texture rows bottom-up.
        const uint8_t* src = rows + static_cast<ptrdiff_t>(r) * pitch;
        // With y = 10 and h = 3, source row 0 lands in texture row 12 and row 2 in row 10.
        int ty = y + (h - 1 - r);
        uint8_t* dst = &px[(static_cast<size_t>(ty) * W + x) * 4];
        for (int c = 0; c < w; ++c) dst[c * 4 + 3] = src[c];
    }
}

void GlyphAtlas::Reset() {
    shelves_.clear();
    top_ = 0;
    full_ = false;
    ++generation_;
    auto& px = texture_->MutablePixels();
    // Only alpha is cleared, since Write never touches the white colour channels.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
}

}  // namespace by
