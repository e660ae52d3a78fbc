#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

namespace by {

// Text broken into lines and glyphs at one pixel size, in whole pixels: pen positions from the
// start of each line, lines counted from the top.
struct TextLayout {
    struct PlacedGlyph {
        GlyphInfo glyph;
        int x = 0;  // pen position in the line
        int line = 0;
    };
    std::vector<PlacedGlyph> glyphs;
    std::vector<int> lineWidths;
    int pixelSize = 0;
    int ascender = 0;
    int descender = 0;
    int lineHeight = 0;  // line to line, line spacing applied
    uint64_t atlasGeneration = 0;

    int lineCount() const { return static_cast<int>(lineWidths.size()); }
    int width() const;
    // Height of the block: every line's step but the last, plus the last line's own height.
    int height() const;

    // Lays out UTF-8 text. maxWidth > 0 wraps lines at spaces (a word longer than a line is
    // split between characters); '\n' always starts a new line.
    static TextLayout Build(Font& font, const std::string& utf8, int pixelSize, int maxWidth,
                            float lineSpacing);
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);

}  // namespace by
