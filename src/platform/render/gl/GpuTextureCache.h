#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace by::gl {

// Video copies of textures, kept like meshes: uploaded when new or changed, freed by Sweep
// once the texture is gone. A plain white texture stands in for "no texture".
class GpuTextureCache {
  public:
    GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;
    ~GpuTextureCache();

    // The texture name to bind; the white texture for null.
    unsigned Get(const TexturePtr& texture);
    unsigned white() const { return white_; }
    void Sweep();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        unsigned id = 0;
        uint64_t version = 0;
        // Sampling settings are plain fields that change no version; they are compared too.
        FilterMode filter = FilterMode::Nearest;
        WrapMode wrap = WrapMode::Clamp;
        bool mipmaps = false;
        std::weak_ptr<Texture> source;
    };
    static void Upload(unsigned id, const Texture& t);

    std::unordered_map<const Texture*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace by::gl
