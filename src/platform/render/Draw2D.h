#pragma once
#include <utility>
#include <vector>

#include "platform/app/RunState.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace by {

// One screen-space quad of the interface: four corners in pixels from the bottom-left of
// the screen (in the order bottom-left, top-left, top-right, bottom-right), their texture
// coordinates, a tint and a texture (null: plain colour). An optional clip rectangle cuts it.
struct Quad2D {
    Vector2 corners[4];
    Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Color color = Color::white();
    TexturePtr texture;
    bool clipped = false;
    Rect clip;
};

// The interface's draw list for the current frame. The interface fills it after the frame's
// hooks (Clear, then Add in draw order); the renderer draws it over the 3D picture, alpha
// blended, in the order given.
class Draw2D {
  public:
    static void Clear() { List().clear(); }
    static void Add(const Quad2D& q) { List().push_back(q); }
    static void Add(Quad2D&& q) { List().push_back(std::move(q)); }
    static const std::vector<Quad2D>& Quads() { return List(); }
    static inline const RunStateReset runStateReset{"Draw2D", &Clear};

  private:
    static std::vector<Quad2D>& List() {
        static std::vector<Quad2D> quads;
        return quads;
    }
};

}  // namespace by
