#pragma once
#include "platform/render/Texture.h"

namespace by::gl {

// The frame buffer the scene is drawn into: a colour picture and a depth buffer. It keeps
// the finished frame until the next one is drawn, so screenshots can read it at any time
// and the window only receives a copy.
class RenderTarget {
  public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Makes it width x height (keeping it when the size is the same) and draws into it.
    void Bind(int width, int height);
    // The colour picture, bottom row first; empty before the first frame.
    Texture Read() const;
    // Copies the picture into the window's buffer, scaled to fill width x height.
    void Present(int width, int height) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Free();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace by::gl
