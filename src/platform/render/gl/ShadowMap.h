#pragma once

namespace by::gl {

// The depth picture of the scene seen from the sun, and its frame buffer.
class ShadowMap {
  public:
    // A filtered map blends the comparisons of the 2 x 2 texels about each lookup (soft
    // shadows); an unfiltered one answers from the nearest texel (hard shadows).
    ShadowMap(int size, bool filtered);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Draws into the map from now on, starting from "nothing in the way".
    void Begin();
    unsigned texture() const { return texture_; }
    int size() const { return size_; }

  private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_;
};

}  // namespace by::gl
