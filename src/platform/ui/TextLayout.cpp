/*
 * Turns UTF-8 text into glyphs with whole-pixel positions at one pixel size. Build decodes the
 * bytes, cuts the code points at newlines and has BreakParagraph wrap each piece, then walks the
 * finished lines with a pen that adds up kerning and advances. Wrapping decides only where lines
 * end; the glyph positions and lineWidths come from that last walk.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GlyphAtlas.h"

namespace by {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits, to which each continuation byte adds six: C3 A9
        // gives 3, then 3 * 64 + 0x29 = U+00E9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is tried as a
            // start of its own: C3 followed by 'A' gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

int TextLayout::width() const {
    int w = 0;
    for (int lw : lineWidths) w = std::max(w, lw);
    return w;
}

int TextLayout::height() const {
    if (lineWidths.empty()) return 0;
    // The descender is negative below the baseline. Three lines with a step of 30, ascender 22 and
    // descender -6 take 60 + 28 = 88 pixels.
    return lineHeight * (lineCount() - 1) + (ascender - descender);
}

namespace {

struct Measured {
    std::u32string text;
    int width = 0;
};

int Measure(Font& font, const std::u32string& s, int px) {
    int w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0) w += font.Kerning(s[i - 1], s[i], px);
        w += font.Glyph(s[i], px).advance;
    }
    return w;
}

// Greedy line filling: words separated by spaces go on a line while they fit.
void BreakParagraph(Font& font, const std::u32string& para, int px, int maxWidth,
                    std::vector<std::u32string>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(para);
        return;
    }
    int space = font.Glyph(U' ', px).advance;
    std::u32string line;
    int lineWidth = 0;
    size_t i = 0;
    bool any = false;
    while (i <= para.size()) {
        size_t j = para.find(U' ', i);
        if (j == std::u32string::npos) j = para.size();
        std::u32string word = para.substr(i, j - i);
        i = j + 1;
        // Leading, trailing and doubled spaces give empty words. Skipping them collapses the
        // spaces in wrapped text, while unwrapped text keeps them.
        if (word.empty()) {
            if (i > para.size()) break;
            continue;
        }
        any = true;
        int w = Measure(font, word, px);
        int candidate = line.empty() ? w : lineWidth + space + w;
        // With a limit of 100, a line of 60 and a space of 5, a word of 30 fits at 95 and one of
        // 40 starts a new line. An empty line takes any word, and the loop below cuts it if it is
        // too wide.
        if (candidate <= maxWidth || line.empty()) {
            if (!line.empty()) line.push_back(U' ');
            line += word;
            lineWidth = candidate;
        } else {
            lines.push_back(line);
            line = word;
            lineWidth = w;
        }
        // A word wider than a whole line is cut between characters.
        while (lineWidth > maxWidth && line.size() > 1) {
            // Starting at one character makes each pass shorten the line, so the loop ends even
            // when a single glyph is wider than maxWidth.
            size_t cut = 1;
            int cw = font.Glyph(line[0], px).advance;
            while (cut < line.size()) {
                int next = cw + font.Kerning(line[cut - 1], line[cut], px) +
                           font.Glyph(line[cut], px).advance;
                if (next > maxWidth) break;
                cw = next;
                ++cut;
            }
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
            lineWidth = Measure(font, line, px);
        }
    }
    // A paragraph that is empty or only spaces still gives one line, so blank lines keep their
    // height.
    if (!line.empty() || !any) lines.push_back(line);
}

}  // namespace

TextLayout TextLayout::Build(Font& font, const std::string& utf8, int px, int maxWidth,
                             float lineSpacing) {
    TextLayout out;
    out.pixelSize = px;
    FontMetrics m = font.Metrics(px);
    out.ascender = m.ascender;
    out.descender = m.descender;
    out.lineHeight = std::max(1, static_cast<int>(std::lround(m.lineHeight * lineSpacing)));

    std::u32string all = DecodeUtf8(utf8);
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = all.find(U'\n', start);
        std::u32string para = all.substr(start, nl == std::u32string::npos ? nl : nl - start);
        // Drops the carriage return of a "\r\n" line ending.
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        BreakParagraph(font, para, px, maxWidth, lines);
        // Checked after the piece is added, so text ending in a newline gets a last empty line and
        // empty text has one line.
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        int pen = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += font.Kerning(line[i - 1], line[i], px);
            const GlyphInfo& g = font.Glyph(line[i], px);
            // A glyph without an atlas image makes no entry, but its advance still moves the pen
            // and keeps the gap.
            if (g.inAtlas) out.glyphs.push_back({g, pen, static_cast<int>(li)});
            pen += g.advance;
        }
        out.lineWidths.push_back(pen);
    }
    out.atlasGeneration = GlyphAtlas::Instance().generation();
    return out;
}

}  // namespace by
