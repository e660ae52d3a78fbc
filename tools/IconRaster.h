#pragma once
// A small software rasteriser for inventory icons: a box model seen from above at three
// quarters, in parallel projection, each face flat-shaded by the way it faces (tops lightest),
// fitted to the picture with a margin, outlined, and antialiased by supersampling.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "BoxArt.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace by::boxart {

struct IconStyle {
    int size = 128;
    int supersample = 4;
    float yawDegrees = 35.0f;  // the camera turned this far from straight ahead toward +x
    float pitchDegrees = 25.0f;
    float margin = 7.0f;   // pixels between the model (outline included) and the edge
    float outline = 1.5f;  // pixels of dark outline around the silhouette
    Color outlineColour = Color::Hex(0x2a221d);
};

namespace detail {

// A face as seen from outside: outward normal, right and up, as the game's box meshes have
// them, so atlas cells come out the same way round.
struct FaceAxes {
    Vector3 normal, right, up;
    float shade;
};
constexpr FaceAxes kFaces[6] = {
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 0.84f},   // front
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.84f},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.68f},    // +x side
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.68f},  // -x side
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1.0f},     // top
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, 0.5f},   // bottom
};

struct View {
    Vector3 right, up, forward;
    Vector3 Project(Vector3 p) const {
        return {Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, forward)};
    }
};

inline View MakeView(const IconStyle& s) {
    constexpr float kDeg = 3.14159265f / 180.0f;
    float yaw = s.yawDegrees * kDeg, pitch = s.pitchDegrees * kDeg;
    Vector3 toCamera{std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                     std::cos(yaw) * std::cos(pitch)};
    View v;
    v.forward = -toCamera;
    v.right = Vector3::Cross(Vector3::up(), v.forward).normalized();  // left-handed
    v.up = Vector3::Cross(v.forward, v.right);
    return v;
}

struct Sample {
    Color colour = Color::clear();
    float depth = std::numeric_limits<float>::infinity();
};

}  // namespace detail

// The model at rest drawn into a size x size picture (bottom row first, as textures are).
inline Texture RenderIcon(const Model& model, const Texture& atlas, const IconStyle& style = {}) {
    using namespace detail;
    const View view = MakeView(style);
    const int ss = style.supersample, side = style.size * ss;

    struct WorldBox {
        Vector3 lo, hi;
        const Box* box;
    };
    std::vector<WorldBox> boxes;
    for (const Part& p : model.parts) {
        Vector3 at = model.PivotInModel(p);
        for (const Box& b : p.boxes) boxes.push_back({b.lo + at, b.hi + at, &b});
    }

    // Fit the projected corners into the picture less the margin.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const WorldBox& b : boxes)
        for (int c = 0; c < 8; ++c) {
            Vector3 corner{c & 1 ? b.hi.x : b.lo.x, c & 2 ? b.hi.y : b.lo.y,
                           c & 4 ? b.hi.z : b.lo.z};
            Vector3 s = view.Project(corner);
            minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        }
    float room = static_cast<float>(style.size) - 2.0f * (style.margin + style.outline);
    float scale = room / std::max(maxX - minX, maxY - minY) * static_cast<float>(ss);
    float midX = (minX + maxX) * 0.5f, midY = (minY + maxY) * 0.5f;
    // Picture coordinates of a projected point: x right, y down, in samples.
    auto toPicture = [&](Vector3 s) {
        return Vector3{(s.x - midX) * scale + side * 0.5f, (midY - s.y) * scale + side * 0.5f, s.z};
    };

    std::vector<Sample> samples(static_cast<size_t>(side) * side);
    for (const WorldBox& b : boxes) {
        Vector3 centre = (b.lo + b.hi) * 0.5f, half = (b.hi - b.lo) * 0.5f;
        for (const FaceAxes& f : kFaces) {
            if (Vector3::Dot(f.normal, view.forward) >= 0.0f) continue;  // faces away
            Vector3 mid = centre + Vector3::Scale(f.normal, half);
            Vector3 r = f.right * Vector3::Scale(f.right, half).magnitude();
            Vector3 u = f.up * Vector3::Scale(f.up, half).magnitude();
            // The face is a parallelogram on the picture: corner o, edges ea (its right) and
            // eb (its up); a sample's place on it (a, b in 0..1) gives depth and texel.
            Vector3 o = toPicture(view.Project(mid - r - u));
            Vector3 ea = toPicture(view.Project(mid + r - u)) - o;
            Vector3 eb = toPicture(view.Project(mid - r + u)) - o;
            float det = ea.x * eb.y - ea.y * eb.x;
            if (std::fabs(det) < 1e-6f) continue;
            float x0 = std::min({o.x, o.x + ea.x, o.x + eb.x, o.x + ea.x + eb.x});
            float x1 = std::max({o.x, o.x + ea.x, o.x + eb.x, o.x + ea.x + eb.x});
            float y0 = std::min({o.y, o.y + ea.y, o.y + eb.y, o.y + ea.y + eb.y});
            float y1 = std::max({o.y, o.y + ea.y, o.y + eb.y, o.y + ea.y + eb.y});
            int px0 = std::max(0, static_cast<int>(std::floor(x0)));
            int px1 = std::min(side - 1, static_cast<int>(std::ceil(x1)));
            int py0 = std::max(0, static_cast<int>(std::floor(y0)));
            int py1 = std::min(side - 1, static_cast<int>(std::ceil(y1)));
            Color flat = Color::Hex(b.box->rgb);
            for (int py = py0; py <= py1; ++py) {
                for (int px = px0; px <= px1; ++px) {
                    float dx = px + 0.5f - o.x, dy = py + 0.5f - o.y;
                    float a = (dx * eb.y - dy * eb.x) / det;
                    float bb = (ea.x * dy - ea.y * dx) / det;
                    if (a < 0 || a > 1 || bb < 0 || bb > 1) continue;
                    float depth = o.z + a * ea.z + bb * eb.z;
                    Sample& s = samples[static_cast<size_t>(py) * side + px];
                    if (depth >= s.depth) continue;
                    Color c = flat;
                    if (b.box->textured) {
                        int cells = 16;
                        int cell = atlas.width() / cells;
                        int tx = std::min(cell - 1, static_cast<int>(a * cell));
                        int ty = std::min(cell - 1, static_cast<int>(bb * cell));
                        c = atlas.GetPixel(b.box->column * cell + tx, b.box->row * cell + ty);
                        c.a = 1.0f;
                    }
                    s.depth = depth;
                    s.colour = {c.r * f.shade, c.g * f.shade, c.b * f.shade, 1.0f};
                }
            }
        }
    }

    // The outline: every empty sample near a filled one, drawn behind the model.
    const int reach = static_cast<int>(std::ceil(style.outline * ss));
    const float reach2 = style.outline * ss * style.outline * ss;
    std::vector<uint8_t> filled(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) filled[i] = samples[i].colour.a > 0.0f;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            Sample& s = samples[static_cast<size_t>(py) * side + px];
            if (filled[static_cast<size_t>(py) * side + px]) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    int qx = px + dx, qy = py + dy;
                    if (qx < 0 || qy < 0 || qx >= side || qy >= side) continue;
                    if (static_cast<float>(dx * dx + dy * dy) > reach2) continue;
                    near = filled[static_cast<size_t>(qy) * side + qx];
                }
            if (near) s.colour = style.outlineColour;
        }

    // Average each pixel's samples, weighting colour by coverage so edges do not darken.
    Texture icon(style.size, style.size, model.name);
    for (int y = 0; y < style.size; ++y)
        for (int x = 0; x < style.size; ++x) {
            float r = 0, g = 0, bl = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Color& c =
                        samples[static_cast<size_t>(y * ss + sy) * side + x * ss + sx].colour;
                    r += c.r * c.a, g += c.g * c.a, bl += c.b * c.a, a += c.a;
                }
            Color out = a > 0 ? Color{r / a, g / a, bl / a, a / (ss * ss)} : Color::clear();
            icon.SetPixel(x, style.size - 1 - y, out);  // pictures run top down
        }
    return icon;
}

}  // namespace by::boxart
