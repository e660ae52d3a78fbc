#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/gl/GlProgram.h"

namespace by::gl {

// Fills the picture with the sky: the camera's background colour overhead, blending into
// the fog colour toward the horizon when fog is on.
class SkyPass {
  public:
    bool Build(bool gles, std::string& error);
    ~SkyPass();
    void Draw(const Matrix4x4& worldToClip, Vector3 cameraPosition, Color sky, Color horizon,
              bool fade);

  private:
    GlProgram program_;
    unsigned vao_ = 0;
    int inverse_ = -1, camera_ = -1, sky_ = -1, horizon_ = -1, fade_ = -1;
};

}  // namespace by::gl
