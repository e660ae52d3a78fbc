#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"

namespace by {

class Texture;

// Remembers what the sun's shadow map was last drawn from, so that it is drawn again only
// when that changed: the light's box (its direction or its stepped centre), which objects
// throw shadows into it, or any of their meshes, placements or cut-out textures. The sun
// rarely moves, so most frames reuse the map as it is.
class ShadowCache {
  public:
    // True when the map must be drawn for this box and these casters; they are then
    // remembered as what the map holds.
    bool NeedsRedraw(const Matrix4x4& lightWorldToClip, const std::vector<RenderItem>& casters);
    // The map's contents are lost or unknown: the next frame draws it.
    void Forget();

  private:
    // What of one caster shows in the depth map. Weak references, so that a mesh freed and
    // another made at the same address is not mistaken for the old one.
    struct Caster {
        std::weak_ptr<Mesh> mesh;
        const Mesh* meshAddress = nullptr;
        uint64_t meshVersion = 0;
        Matrix4x4 localToWorld;
        bool cutout = false;
        float cutoff = 0.0f;
        float alpha = 1.0f;
        std::weak_ptr<Texture> texture;
        const Texture* textureAddress = nullptr;
        uint64_t textureVersion = 0;
    };
    static Caster Describe(const RenderItem& item);
    static bool Same(const Caster& kept, const RenderItem& item);

    bool valid_ = false;
    Matrix4x4 frame_;
    std::vector<Caster> casters_;
};

}  // namespace by
