// Draws the window icon (assets/icons/window.png): a grass block seen from above at an
// angle, in the same blocky style as the world, 64 x 64 pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kSize = 64;
constexpr int kCells = 8;  // texels across each face of the block

struct Face {
    float ox, oy;  // corner where u = v = 0, in pixels from the top-left
    float ax, ay;  // direction of growing u
    float bx, by;  // direction of growing v
};

// Top, left and right faces of the block (y downward, as pictures are drawn).
constexpr Face kTop{32, 3, 28, 14, -28, 14};
constexpr Face kLeft{4, 17, 28, 14, 0, 30};
constexpr Face kRight{32, 31, 28, -14, 0, 30};

bool FaceCoords(const Face& f, float px, float py, float& u, float& v) {
    float det = f.ax * f.by - f.ay * f.bx;
    float dx = px - f.ox, dy = py - f.oy;
    u = (dx * f.by - dy * f.bx) / det;
    v = (f.ax * dy - f.ay * dx) / det;
    return u >= 0 && u < 1 && v >= 0 && v < 1;
}

uint32_t Hash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x27d4eb2du ^ static_cast<uint32_t>(y) * 0x165667b1u ^
                 salt * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// A texel of grass or earth, varied a little from texel to texel.
by::Color Texel(bool grass, int cx, int cy, uint32_t salt) {
    float n = static_cast<float>(Hash(cx, cy, salt) % 1000) / 1000.0f;
    by::Color c = grass ? by::Color::Hex(0x5fae3a) : by::Color::Hex(0x8a5a34);
    float f = 0.85f + 0.3f * n;
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), 1.0f};
}

by::Color Shade(by::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

bool NearEdge(float u, float v, float width) {
    return u < width || v < width || u > 1 - width || v > 1 - width;
}

}  // namespace

int main() {
    by::Texture icon(kSize, kSize, "window icon");
    const by::Color outline = by::Color::Hex(0x2b2118);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float px = x + 0.5f, py = y + 0.5f, u = 0, v = 0;
            by::Color c = by::Color::clear();
            if (FaceCoords(kTop, px, py, u, v)) {
                c = Texel(true, static_cast<int>(u * kCells), static_cast<int>(v * kCells), 1);
                if (NearEdge(u, v, 0.03f)) c = outline;
            } else if (FaceCoords(kLeft, px, py, u, v) || FaceCoords(kRight, px, py, u, v)) {
                bool left = FaceCoords(kLeft, px, py, u, v);
                int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
                // Grass hangs over the top edge of the earth, deeper in some columns.
                int fringe = 1 + static_cast<int>(Hash(cx, left ? 7 : 9, 3) % 2);
                c = Shade(Texel(cy < fringe, cx, cy, left ? 2 : 4), left ? 0.82f : 0.64f);
                if (NearEdge(u, v, 0.03f)) c = outline;
            }
            // Pictures are drawn from the top; textures keep the bottom row first.
            icon.SetPixel(x, kSize - 1 - y, c);
        }
    }
    std::string path = std::string(BLOCKYARD_ASSETS_DIR) + "/icons/window.png";
    if (!by::WritePng(icon, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
