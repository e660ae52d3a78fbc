// Draws the window icon (assets/icons/window.png): a grass block seen from above at an
// angle, in the same blocky style as the world, 64 x 64 pixels; and the same block at the
// sizes desktops show in their menus (assets/icons/blockyard_<n>.png).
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

Face Scaled(const Face& f, float k) {
    return {f.ox * k, f.oy * k, f.ax * k, f.ay * k, f.bx * k, f.by * k};
}

bool Write(int size, const std::string& name) {
    const float k = static_cast<float>(size) / kSize;
    const Face top = Scaled(kTop, k), leftFace = Scaled(kLeft, k), rightFace = Scaled(kRight, k);
    by::Texture icon(size, size, "window icon");
    const by::Color outline = by::Color::Hex(0x2b2118);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = (x + 0.5f), py = (y + 0.5f), u = 0, v = 0;
            by::Color c = by::Color::clear();
            if (FaceCoords(top, px, py, u, v)) {
                c = Texel(true, static_cast<int>(u * kCells), static_cast<int>(v * kCells), 1);
                if (NearEdge(u, v, 0.03f)) c = outline;
            } else if (FaceCoords(leftFace, px, py, u, v) || FaceCoords(rightFace, px, py, u, v)) {
                bool left = FaceCoords(leftFace, px, py, u, v);
                int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
                // Grass hangs over the top edge of the earth, deeper in some columns.
                int fringe = 1 + static_cast<int>(Hash(cx, left ? 7 : 9, 3) % 2);
                c = Shade(Texel(cy < fringe, cx, cy, left ? 2 : 4), left ? 0.82f : 0.64f);
                if (NearEdge(u, v, 0.03f)) c = outline;
            }
            // Pictures are drawn from the top; textures keep the bottom row first.
            icon.SetPixel(x, size - 1 - y, c);
        }
    }
    std::string path = std::string(BLOCKYARD_ASSETS_DIR) + "/icons/" + name;
    if (!by::WritePng(icon, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

int main() {
    bool ok = Write(kSize, "window.png");
    for (int size : {48, 128, 256})
        ok = Write(size, "blockyard_" + std::to_string(size) + ".png") && ok;
    return ok ? 0 : 1;
}
