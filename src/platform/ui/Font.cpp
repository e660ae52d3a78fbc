/*
 * Loads font faces with FreeType and draws their glyphs on demand into the shared GlyphAtlas. Each
 * Font owns one face and caches glyphs by character and pixel size, dropping them when the atlas
 * generation changes. A face holds one size at a time, so Metrics, Glyph and Kerning set theirs
 * before reading anything scaled. FreeType's 26.6 fixed-point values, 64 units to a pixel, leave
 * here as whole pixels.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/ui/GlyphAtlas.h"

namespace by {

namespace {

// Started on first use and kept for the life of the program. A failed start is kept as well: it is
// logged once, and each Load then returns null.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Debug::Log("font error: FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// The size fills the upper 32 bits and the character the lower, so no two pairs share a key: 'A'
// (0x41) at 16 pixels gives 0x1000000041.
uint64_t GlyphKey(char32_t cp, int px) {
    return (static_cast<uint64_t>(px) << 32) | cp;
}

}  // namespace

// Owns the face and frees it. currentSize remembers the size last set, so that repeated calls for
// one size skip FreeType.
struct Font::Impl {
    std::string path;
    FT_Face face = nullptr;
    int currentSize = 0;
    uint64_t generation = 0;
    std::unordered_map<uint64_t, GlyphInfo> glyphs;

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    void SetSize(int px) {
        if (px != currentSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            currentSize = px;
        }
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
Font::~Font() = default;

const std::string& Font::path() const {
    return impl_->path;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    if (FT_New_Face(lib, path.c_str(), 0, &impl->face) != 0) {
        // Keeps the destructor of Impl from freeing a face that was never opened.
        impl->face = nullptr;
        Debug::Log("font load error: " + path);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

// Each style is tried once, the shipped file before the system's. A failure is remembered too, so
// the message appears once and later calls return null without touching the disk.
std::shared_ptr<Font> Font::Get(FontStyle style) {
    struct Slot {
        bool tried = false;
        std::shared_ptr<Font> font;
    };
    static std::map<FontStyle, Slot> slots;
    Slot& s = slots[style];
    if (!s.tried) {
        s.tried = true;
        const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        std::string shipped = Assets::Path(std::string("ui/fonts/") + file);
        std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
        if (!shipped.empty() && Assets::Exists(std::string("ui/fonts/") + file))
            s.font = Load(shipped);
        if (!s.font) {
            // Probed first so that a system without this file does not log a load error from Load.
            FILE* f = std::fopen(system.c_str(), "rb");
            if (f) {
                std::fclose(f);
                s.font = Load(system);
            }
        }
        if (!s.font) Debug::Log(std::string("font missing: ") + file + ", text is not drawn");
    }
    return s.font;
}

FontMetrics Font::Metrics(int px) {
    impl_->SetSize(px);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    FontMetrics out;
    // The ascender rounds up, the descender (negative) down, so the line box does not cut glyphs;
    // the height goes to the nearest pixel. So 912 (14.25) gives 15, -224 (-3.5) gives -4 and 1120
    // (17.5) gives 18.
    out.ascender = static_cast<int>((m.ascender + 63) >> 6);
    out.descender = static_cast<int>(m.descender >> 6);
    out.lineHeight = static_cast<int>((m.height + 32) >> 6);
    return out;
}

const GlyphInfo& Font::Glyph(char32_t cp, int px) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // Cached entries hold atlas positions, which mean nothing once the atlas has started over.
    // References returned earlier end with this clear.
    if (impl_->generation != atlas.generation()) {
        impl_->glyphs.clear();
        impl_->generation = atlas.generation();
    }
    uint64_t key = GlyphKey(cp, px);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;

    GlyphInfo info;
    FT_Face face = impl_->face;
    impl_->SetSize(px);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 means the face lacks the character. Excluding '?' itself ends the recursion below,
    // and spaces and control characters are not replaced.
    if (index == 0 && cp != U'?' && cp > U' ') {
        // Missing characters show as '?' rather than vanishing.
        const GlyphInfo& q = Glyph(U'?', px);
        // Stored under the missing character's own key, so the next lookup finds it directly.
        return impl_->glyphs.emplace(key, q).first->second;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot g = face->glyph;
        info.advance = static_cast<int>((g->advance.x + 32) >> 6);
        info.left = g->bitmap_left;
        info.top = g->bitmap_top;
        info.width = static_cast<int>(g->bitmap.width);
        info.height = static_cast<int>(g->bitmap.rows);
        // A space has an empty bitmap: it keeps its advance, takes no atlas room and is cached
        // with inAtlas unset.
        if (info.width > 0 && info.height > 0 && g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int x = 0, y = 0;
            if (atlas.Allocate(info.width, info.height, x, y)) {
                atlas.Write(x, y, info.width, info.height, g->bitmap.buffer, g->bitmap.pitch);
                info.atlasX = x;
                info.atlasY = y;
                info.inAtlas = true;
            } else {
                // Not cached: the atlas starts over next frame and this glyph comes back then.
                static GlyphInfo missing;
                // One shared slot, overwritten by the next glyph that finds no room, so a caller
                // must use or copy it before asking for another.
                missing = info;
                return missing;
            }
        }
    }
    return impl_->glyphs.emplace(key, info).first->second;
}

// The adjustment between two neighbouring characters, negative when they move closer: -64 units
// give -1 pixel. A face without kerning data, or a failed lookup, gives 0.
int Font::Kerning(char32_t l, char32_t r, int px) {
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face)) return 0;
    impl_->SetSize(px);
    FT_Vector k{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, l), FT_Get_Char_Index(face, r),
                       FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return static_cast<int>(k.x >> 6);
}

}  // namespace by
