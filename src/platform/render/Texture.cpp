#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"

namespace by {

namespace {
std::atomic<uint64_t> g_textureClock{0};
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int w, int h, std::string n) : name(std::move(n)) {
    Resize(w, h);
}

void Texture::Changed() {
    version_ = ++g_textureClock;
}

void Texture::Resize(int w, int h) {
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Changed();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    Changed();
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // PNG rows run top to bottom; ours run bottom to top.
    stbi_set_flip_vertically_on_load_thread(1);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Debug::Log("texture load error: " + path);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h, path);
    std::memcpy(tex->pixels_.data(), data, static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    tex->Changed();
    return tex;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& relative) {
    std::string p = Assets::Path(relative);
    if (p.empty()) return nullptr;
    auto t = LoadPNG(p);
    if (t) t->name = relative;
    return t;
}

}  // namespace by
