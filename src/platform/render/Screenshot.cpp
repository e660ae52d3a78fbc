#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/render/Texture.h"

namespace by {

bool WritePng(const Texture& picture, const std::string& path) {
    int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return false;
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> flipped(row * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[y * row], &picture.pixels()[(h - 1 - y) * row], row);
    return stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) != 0;
}

std::string NextScreenshotPath(const std::string& folder) {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
        std::filesystem::path p = std::filesystem::path(folder) / name;
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return p.string();
    }
}

}  // namespace by
