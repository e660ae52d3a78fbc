#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace by {

// One texture holding the rasterised glyphs of every font and size: white, with the glyph's
// coverage in alpha. It starts small and doubles up to a limit; when even that is full it
// starts over (a new generation), and every cache of glyph places must be dropped.
class GlyphAtlas {
  public:
    static GlyphAtlas& Instance();

    const TexturePtr& texture() const { return texture_; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    uint64_t generation() const { return generation_; }
    bool full() const { return full_; }

    // Finds room for a w x h bitmap (lower-left corner returned in x, y), growing the texture
    // when needed. False when the atlas is at its limit and has no room.
    bool Allocate(int w, int h, int& x, int& y);
    // Copies a coverage bitmap given top row first into the atlas at (x, y).
    void Write(int x, int y, int w, int h, const uint8_t* rows, int pitch);
    // Empties the atlas; the next generation begins.
    void Reset();

    static constexpr int kStartSize = 256;
    static constexpr int kMaxSize = 1024;

  private:
    GlyphAtlas();
    bool TryPlace(int w, int h, int& x, int& y);
    void Grow();

    struct Shelf {
        int y, height, used;
    };
    TexturePtr texture_;
    std::vector<Shelf> shelves_;
    int top_ = 0;
    uint64_t generation_ = 1;
    bool full_ = false;
};

}  // namespace by
