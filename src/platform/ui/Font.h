#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace by {

enum class FontStyle { Normal, Bold };

// A rasterised glyph at one pixel size: its bitmap's place in the glyph atlas and its metrics
// in whole pixels (so that text snapped to the pixel grid stays crisp).
struct GlyphInfo {
    int width = 0;  // bitmap size
    int height = 0;
    int left = 0;     // bitmap's left edge from the pen position
    int top = 0;      // bitmap's top edge above the baseline
    int advance = 0;  // pen movement to the next glyph
    int atlasX = 0;   // bitmap's lower-left corner in the atlas
    int atlasY = 0;
    bool inAtlas = false;  // false for empty glyphs (space) and when the atlas was full
};

struct FontMetrics {
    int ascender = 0;   // above the baseline
    int descender = 0;  // below the baseline, negative
    int lineHeight = 0;
};

// A TrueType font, rasterised on demand at each pixel size into the shared glyph atlas.
class Font {
  public:
    // The house fonts (DejaVu Sans), from the assets folder or the system's fonts. Null when
    // neither has them; the first failure is logged once and text is then simply not drawn.
    static std::shared_ptr<Font> Get(FontStyle style);
    // A font file; null (and a log line) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const;
    FontMetrics Metrics(int pixelSize);
    // The glyph for a code point at a pixel size; a missing character falls back to '?'.
    const GlyphInfo& Glyph(char32_t codePoint, int pixelSize);
    int Kerning(char32_t left, char32_t right, int pixelSize);

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
