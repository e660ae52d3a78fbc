#pragma once
#include <string>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlProgram.h"

namespace by::gl {

class GpuTextureCache;

// Draws screen-space quads over the picture, alpha blended, in the order given. Neighbouring
// quads with the same texture and clip go out in one draw call.
class OverlayPass {
  public:
    bool Build(bool gles, std::string& error);
    ~OverlayPass();
    void Draw(const std::vector<const Quad2D*>& quads, int width, int height,
              GpuTextureCache& textures, RenderStats& stats);

  private:
    GlProgram program_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    int screen_ = -1, texture_ = -1;
    std::vector<float> vertices_;
};

}  // namespace by::gl
