#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace by {

// A picture on an interface element: a whole texture, a rectangle of it in texture
// coordinates (uvRect: x, y, width, height from the lower-left, as atlas cells are given), or
// a plain colour without texture. Sliced pictures keep their borders (rounded corners) at a
// fixed size and stretch the middle. Filled pictures show fillAmount of themselves, cut
// straight across or swept round the centre like a clock hand: progress bars and countdowns.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the
    // hand starts pointing at that edge's middle.
    enum class FillOrigin { Bottom, Right, Top, Left };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;  // texture pixels
    };

    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};
    Type type = Type::Simple;
    Border border;
    // Texture pixels per local unit for the border of a sliced picture: 2 draws a 32-pixel
    // corner 16 units wide.
    float pixelsPerUnit = 1.0f;
    bool fillCenter = true;
    // Simple and filled pictures: keep the shown part's width-to-height ratio, centred in the
    // rect.
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    // 0 shows nothing, 1 all of it.
    float fillAmount = 1.0f;
    // Radial fills: the sweep's way round on the screen.
    bool fillClockwise = true;

    void Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // A sliced picture of a rectangle in local units (the focus highlight draws with it too).
    static void AppendSliced(const Matrix4x4& toScreen, Rect r, Rect uvRect, const Border& border,
                             float pixelsPerUnit, bool fillCenter, Color c,
                             const TexturePtr& texture, std::vector<Quad2D>& out);

  protected:
    void WatchOwnLook(ChangeWatch& watch) const override;

  private:
    // Everything the quads are made from: while it stays the same, the last quads are reused.
    struct Look {
        std::array<float, 16> toScreen{};
        Rect rect;
        Color color;
        const Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Rect uvRect;
        Type type = Type::Simple;
        std::array<float, 4> border{};
        float pixelsPerUnit = 0;
        bool fillCenter = false, preserveAspect = false, fillClockwise = false;
        FillMethod fillMethod = FillMethod::Horizontal;
        FillOrigin fillOrigin = FillOrigin::Left;
        float fillAmount = 0;
        bool operator==(const Look&) const = default;
    };
    Look LookFor(const GraphicContext& ctx) const;
    void Build(const GraphicContext& ctx, std::vector<Quad2D>& out) const;
    void AppendFilled(const GraphicContext& ctx, Rect r, Color c, std::vector<Quad2D>& out) const;

    Look look_;
    bool built_ = false;
    std::vector<Quad2D> quads_;
};

// A raw image (a picture shown as it is) needs nothing beyond Image, so it is one type.
using RawImage = Image;

}  // namespace by
