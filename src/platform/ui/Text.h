#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace by {

// A text label in the house font. fontSize is in the element's local units (reference units
// under a scaled canvas); the glyphs are rasterised at the size they take on the screen and
// placed on whole pixels, so labels stay sharp at every canvas scale. Colour and its alpha
// tint the glyphs; an optional drop shadow keeps labels readable over the 3D world.
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 24.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.55f};
    Vector2 shadowOffset{1.5f, -1.5f};

    // Size the text needs in local units at its font size: on one line (apart from its own
    // line breaks), or wrapped at maxWidth when that is above 0.
    Vector2 preferredSize(float maxWidth = 0) const;
    // The last layout drawn: lines and glyphs in pixels (for tests and measuring).
    const TextLayout& layout() const { return layout_; }

    void Prepare(const GraphicContext& ctx) override;
    void Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  protected:
    void WatchOwnLook(ChangeWatch& watch) const override;

  private:
    void Relayout(int pixelSize, int maxWidth);
    void Build(const GraphicContext& ctx, std::vector<Quad2D>& out) const;

    // Everything the quads are made from besides the layout: while it and the layout stay the
    // same, the last quads are reused.
    struct Look {
        std::array<float, 16> toScreen{};
        Rect rect;
        Color color;
        float pixelsPerUnit = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool shadow = false;
        Color shadowColor;
        std::array<float, 2> shadowOffset{};
        const Texture* atlas = nullptr;
        int atlasWidth = 0, atlasHeight = 0;
        uint64_t layoutVersion = 0;
        bool operator==(const Look&) const = default;
    };
    Look look_;
    bool built_ = false;
    std::vector<Quad2D> quads_;
    uint64_t layoutVersion_ = 0;

    TextLayout layout_;
    struct Key {
        std::string text;
        int pixelSize = 0;
        int maxWidth = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 0;
        uint64_t generation = 0;
        bool operator==(const Key&) const = default;
    } key_;
};

}  // namespace by
