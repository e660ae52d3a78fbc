#pragma once

namespace by::gl {

// The depth picture of the scene seen from the sun, and its frame buffer.
class ShadowMap {
  public:
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Draws into the map from now on, starting from "nothing in the way".
    void Begin();
    // Hard shadows read single texels; soft ones blend neighbouring comparisons.
    void SetFiltered(bool filtered);
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    // The texels a side the map holds now: 1 until the first Begin, then size().
    int allocatedSize() const { return allocated_; }

  private:
    void Allocate(int side);

    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_;
    int allocated_ = 0;
};

}  // namespace by::gl
