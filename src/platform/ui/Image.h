#pragma once
#include <memory>

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace by {

// A picture on an interface element: a whole texture, a rectangle of it in texture
// coordinates (uvRect: x, y, width, height from the lower-left, as atlas cells are given), or
// a plain colour without texture. Sliced pictures keep their borders (rounded corners) at a
// fixed size and stretch the middle.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced };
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
    // Simple pictures: keep the shown part's width-to-height ratio, centred in the rect.
    bool preserveAspect = false;

    void Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// A raw image (a picture shown as it is) needs nothing beyond Image, so it is one type.
using RawImage = Image;

}  // namespace by
