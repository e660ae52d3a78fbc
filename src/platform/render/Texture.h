#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace by {

enum class FilterMode { Nearest, Linear };
enum class WrapMode { Clamp, Repeat };

// An RGBA8 picture on the CPU. Row 0 is the bottom row, so texture coordinate v grows upward
// as the game's atlas cells assume. The renderer uploads it whenever version() changes.
class Texture {
  public:
    Texture() = default;
    Texture(int w, int h, std::string n = "");

    // Pictures larger than this on a side, and files larger than kMaxPngBytes, are refused.
    static constexpr int kMaxSide = 8192;
    static constexpr size_t kMaxPngBytes = 64 << 20;

    // Reads a PNG file (full path; a regular file); null and a log line when it cannot.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    // "" when the bytes are a PNG file made of whole chunks (header first, image data, an
    // end), else what is wrong. Nothing is unpacked.
    static std::string PngStructureProblem(const std::string& bytes);
    // Reads a PNG held in memory; null with "NAME: reason" in error.
    static std::shared_ptr<Texture> FromPng(const std::string& bytes, const std::string& name,
                                            std::string& error);
    // Reads a PNG from the shipped assets folder ("textures/atlas.png").
    static std::shared_ptr<Texture> LoadAsset(const std::string& relative);

    std::string name;
    FilterMode filter = FilterMode::Nearest;
    WrapMode wrap = WrapMode::Clamp;
    bool mipmaps = false;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA, bottom row first
    std::vector<uint8_t>& MutablePixels() {
        Changed();
        return pixels_;
    }
    void Resize(int w, int h);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    uint64_t version() const { return version_; }
    void Changed();

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace by
