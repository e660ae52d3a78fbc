#pragma once
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlProgram.h"

namespace by::gl {

class GpuMeshCache;
class GpuTextureCache;
class ShadowMap;

// Draws the shadow casters' depth as the sun sees it into the shadow map.
class ShadowPass {
  public:
    bool Build(bool gles, std::string& error);
    void Draw(const std::vector<RenderItem>& casters, const Matrix4x4& lightWorldToClip,
              ShadowMap& map, GpuMeshCache& meshes, GpuTextureCache& textures, RenderStats& stats);

  private:
    GlProgram program_;
    int model_ = -1, lightViewProj_ = -1, texture_ = -1, cutoff_ = -1, alpha_ = -1;
    int packed_ = -1, atlas_ = -1;
};

}  // namespace by::gl
