// Writes the arcade's box models (assets/models/arcade/<name>.json, read with
// src/scenes/BoxModel.h): the bulldozer with its blade and tracks, rocks of three sizes and the
// platform on its pillar of rock; and the steering wheel's picture
// (assets/ui/arcade/wheel.png).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoxArt.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"

namespace {

using by::Vector3;
using by::boxart::Model;
using by::boxart::Part;

constexpr uint32_t kPaint = 0xf2b01e, kPaintDark = 0xc98a10, kSteel = 0x8d949c,
                   kSteelDark = 0x5c6168, kRubber = 0x26272b, kGlass = 0x9fd3e8, kTrim = 0x35363b;

// Cleats 0.4 apart: the tread animation slides them one gap per run, so they look endless.
constexpr float kCleatGap = 0.4f;

void Treads(Model& m, const std::string& track, const std::string& name, float y0, float y1) {
    Part& p = m.AddPart(name, track, {0, 0, 0});
    for (int i = -2; i <= 2; ++i) {
        float z = static_cast<float>(i) * kCleatGap;
        p.Add({-0.23f, y0, z - 0.09f}, {0.23f, y1, z + 0.09f}, kRubber);
    }
}

// A track about its own middle: the track turns over about z while the bulldozer reverses.
void Track(Model& m, const std::string& name, float x) {
    Part& t = m.AddPart(name, "Body", {x, 0.36f, -0.05f});
    t.Add({-0.2f, -0.3f, -1.05f}, {0.2f, 0.3f, 1.05f}, 0x44464c);
    t.Add({-0.21f, -0.2f, -1.2f}, {0.21f, 0.2f, -1.05f}, 0x44464c);  // rounded ends
    t.Add({-0.21f, -0.2f, 1.05f}, {0.21f, 0.2f, 1.2f}, 0x44464c);
    float side = x < 0 ? -1.0f : 1.0f;
    for (float z : {-0.75f, 0.0f, 0.75f}) {  // road wheels on the outside
        float x0 = side < 0 ? -0.24f : 0.2f;
        t.Add({x0, -0.16f, z - 0.16f}, {x0 + 0.04f, 0.16f, z + 0.16f}, kSteel);
    }
    Treads(m, name, name + "TreadsTop", 0.3f, 0.37f);
    Treads(m, name, name + "TreadsBottom", -0.37f, -0.3f);
}

Model Bulldozer() {
    Model m{"bulldozer", {}};
    Part& b = m.AddPart("Body", "", {0, 0, 0});
    b.Add({-0.62f, 0.4f, -1.1f}, {0.62f, 0.8f, 1.0f}, kPaint);          // chassis
    b.Add({-0.64f, 0.38f, -1.12f}, {0.64f, 0.46f, 1.02f}, kPaintDark);  // its lower edge
    b.Add({-0.5f, 0.8f, 0.05f}, {0.5f, 1.2f, 0.98f}, kPaint);           // engine hood
    b.Add({-0.4f, 0.86f, 0.98f}, {0.4f, 1.14f, 1.01f}, kTrim);          // grille
    b.Add({0.25f, 1.2f, 0.62f}, {0.37f, 1.75f, 0.74f}, kTrim);          // exhaust
    b.Add({0.23f, 1.75f, 0.6f}, {0.39f, 1.8f, 0.76f}, kRubber);
    // The cab: posts, glass, roof.
    b.Add({-0.58f, 0.8f, -1.05f}, {0.58f, 1.02f, 0.02f}, kPaint);
    b.AddPair({-0.58f, 1.02f, -1.05f}, {-0.5f, 1.85f, -0.97f}, kPaintDark);
    b.AddPair({-0.58f, 1.02f, -0.06f}, {-0.5f, 1.85f, 0.02f}, kPaintDark);
    b.Add({-0.5f, 1.06f, -0.04f}, {0.5f, 1.8f, 0.0f}, kGlass);   // front
    b.Add({-0.5f, 1.06f, -1.04f}, {0.5f, 1.8f, -1.0f}, kGlass);  // back
    b.AddPair({-0.57f, 1.06f, -0.95f}, {-0.55f, 1.8f, -0.08f}, kGlass);
    b.Add({-0.64f, 1.85f, -1.12f}, {0.64f, 1.95f, 0.1f}, kPaint);    // roof
    b.Add({-0.2f, 1.02f, -0.6f}, {0.2f, 1.35f, -0.25f}, kTrim);      // the seat
    b.Add({0.38f, 1.95f, -0.3f}, {0.52f, 2.03f, -0.16f}, 0xff7a1a);  // beacon
    // Push arms from the chassis to the blade.
    b.AddPair({-0.72f, 0.42f, 0.3f}, {-0.62f, 0.58f, 1.55f}, kSteelDark);
    b.AddPair({-0.3f, 0.8f, 0.9f}, {-0.2f, 0.95f, 1.55f}, kSteelDark);  // lift rams
    Track(m, "TrackL", -0.85f);
    Track(m, "TrackR", 0.85f);
    Part& blade = m.AddPart("Blade", "Body", {0, 0, 1.65f});
    blade.Add({-1.35f, 0.06f, -0.08f}, {1.35f, 0.95f, 0.08f}, kPaint);
    blade.Add({-1.35f, 0.0f, 0.08f}, {1.35f, 0.1f, 0.2f}, kSteel);           // cutting edge
    blade.Add({-1.35f, 0.9f, -0.22f}, {1.35f, 1.02f, 0.06f}, kPaintDark);    // top lip
    blade.AddPair({-1.4f, 0.0f, -0.1f}, {-1.35f, 1.02f, 0.2f}, kSteelDark);  // end plates
    for (float x : {-0.9f, -0.3f, 0.3f, 0.9f})                               // ribs behind it
        blade.Add({x - 0.05f, 0.1f, -0.2f}, {x + 0.05f, 0.9f, -0.08f}, kPaintDark);
    return m;
}

// A blocky boulder: a core with lumps on it, shades of grey with a little moss on top.
Model Rock(const std::string& name, float size, int seed) {
    Model m{name, {}};
    Part& p = m.AddPart("Body", "", {0, 0, 0});
    const uint32_t greys[] = {0x8e8a84, 0x7b7771, 0x9c978e, 0x6f6b66};
    float h = size * 0.5f;
    p.Add({-h, 0, -h}, {h, size * 0.9f, h}, greys[seed % 4]);
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 6; ++i) {
        float w = size * (0.35f + 0.25f * next()), d = size * (0.35f + 0.25f * next());
        float x = (next() - 0.5f) * (size - w) + (i % 2 ? 0.06f : -0.06f) * size;
        float z = (next() - 0.5f) * (size - d);
        float y0 = size * 0.15f * next(), y1 = size * (0.75f + 0.3f * next());
        float out = size * 0.08f;
        // Each lump bulges out of one side of the core.
        Vector3 lo{x - w * 0.5f, y0, z - d * 0.5f}, hi{x + w * 0.5f, y1, z + d * 0.5f};
        switch (i % 4) {
            case 0:
                lo.x = -h - out;
                break;
            case 1:
                hi.x = h + out;
                break;
            case 2:
                lo.z = -h - out;
                break;
            default:
                hi.z = h + out;
                break;
        }
        p.Add(lo, hi, greys[(seed + i + 1) % 4]);
    }
    float top = size * 0.9f;
    p.Add({-h * 0.6f, top, -h * 0.5f}, {h * 0.5f, top + size * 0.1f, h * 0.6f},
          greys[(seed + 2) % 4]);
    p.Add({-h * 0.3f, top + size * 0.1f, -h * 0.2f}, {h * 0.3f, top + size * 0.13f, h * 0.35f},
          0x6d8a45);
    return m;
}

// The platform: a 32 x 32 slab of concrete tiles with a hazard stripe round its edge, on a
// pillar of rock that falls away below it.
Model Platform() {
    Model m{"platform", {}};
    Part& p = m.AddPart("Body", "", {0, 0, 0});
    constexpr int kTiles = 8;
    constexpr float kHalf = 16.0f, kTile = 2 * kHalf / kTiles;
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j) {
            float x = -kHalf + i * kTile, z = -kHalf + j * kTile;
            uint32_t c = (i + j) % 2 ? 0xb9b4aa : 0xaca79d;
            p.Add({x, -0.4f, z}, {x + kTile, 0.0f, z + kTile}, c);
        }
    // Stripes along each edge, yellow and black in turn.
    constexpr int kStripes = 16;
    constexpr float kStripe = 2 * kHalf / kStripes, kBand = 0.5f;
    for (int s = 0; s < kStripes; ++s) {
        float a = -kHalf + s * kStripe;
        uint32_t c = s % 2 ? 0x2a2a2e : 0xf2c230;
        p.Add({a, 0.0f, kHalf - kBand}, {a + kStripe, 0.02f, kHalf}, c);
        p.Add({a, 0.0f, -kHalf}, {a + kStripe, 0.02f, -kHalf + kBand}, c);
        p.Add({kHalf - kBand, 0.0f, a}, {kHalf, 0.02f, a + kStripe}, c);
        p.Add({-kHalf, 0.0f, a}, {-kHalf + kBand, 0.02f, a + kStripe}, c);
    }
    p.Add({-kHalf, -1.2f, -kHalf}, {kHalf, -0.4f, kHalf}, 0x8a857c);  // the slab's side
    // The pillar, narrowing in steps.
    const uint32_t rock[] = {0x7d7468, 0x6e665b, 0x877d70};
    float w = kHalf - 1.0f, y = -1.2f;
    for (int i = 0; i < 6; ++i) {
        float h = 4.0f + static_cast<float>(i);
        p.Add({-w, y - h, -w}, {w, y, w}, rock[i % 3]);
        y -= h;
        w -= 1.6f;
    }
    return m;
}

// The steering wheel seen from the driver's seat: a rim with grips, three spokes and a hub,
// white on transparent so the scene tints it.
by::Texture Wheel() {
    constexpr int kSize = 256;
    by::Texture t(kSize, kSize, "wheel");
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            float r = std::sqrt(dx * dx + dy * dy) / c;  // 0 centre, 1 edge
            float angle = std::atan2(dy, dx);
            float alpha = 0.0f, shade = 1.0f;
            auto cover = [&](float inner, float outer) {
                // A band with a one-pixel soft edge.
                float px = 1.0f / c;
                float a = std::fmin((r - inner) / px + 0.5f, (outer - r) / px + 0.5f);
                return std::fmax(0.0f, std::fmin(1.0f, a));
            };
            float rim = cover(0.78f, 0.98f);
            if (rim > 0) {
                alpha = rim;
                // Grips: darker ridges round the rim.
                shade = std::fmod(angle * 24.0f / 6.2831853f + 100.0f, 1.0f) < 0.5f ? 0.82f : 1.0f;
            }
            float hub = cover(-1.0f, 0.28f);
            if (hub > alpha) {
                alpha = hub;
                shade = r < 0.2f ? 0.9f : 1.0f;
            }
            // Spokes to the left, the right and down.
            for (float a0 : {0.0f, 3.14159265f, -1.5707963f}) {
                float along = dx * std::cos(a0) + dy * std::sin(a0);
                float across = -dx * std::sin(a0) + dy * std::cos(a0);
                if (along > 0 && r < 0.8f) {
                    float s =
                        std::fmax(0.0f, std::fmin(1.0f, (0.1f * c - std::fabs(across)) + 0.5f));
                    if (s > alpha) {
                        alpha = s;
                        shade = 0.95f;
                    }
                }
            }
            // The top mark shows how far the wheel is turned.
            if (rim > 0 && std::fabs(dx) < 0.06f * c && dy > 0) shade = 0.0f, alpha = rim;
            t.SetPixel(x, y, by::Color(shade, shade, shade, alpha));
        }
    return t;
}

bool WriteText(const std::filesystem::path& path, std::string text) {
    // The shared writer names the object tool as the source.
    const std::string from = "tools/make_object_models.cpp";
    if (auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), "tools/make_arcade_models.cpp");
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = argc > 1 ? argv[1] : BLOCKYARD_ASSETS_DIR;
    std::filesystem::path models = root / "models" / "arcade", ui = root / "ui" / "arcade";
    std::filesystem::create_directories(models);
    std::filesystem::create_directories(ui);
    std::vector<Model> all = {Bulldozer(), Rock("rock_small", 0.8f, 1),
                              Rock("rock_medium", 1.2f, 2), Rock("rock_large", 1.7f, 3),
                              Platform()};
    for (const Model& m : all) {
        std::filesystem::path json = models / (m.name + ".json");
        if (!WriteText(json, by::boxart::ToJson(m))) {
            std::fprintf(stderr, "cannot write %s\n", json.string().c_str());
            return 1;
        }
        std::printf("wrote %s (%d boxes)\n", json.string().c_str(), m.BoxCount());
    }
    std::filesystem::path wheel = ui / "wheel.png";
    if (!by::WritePng(Wheel(), wheel.string())) {
        std::fprintf(stderr, "cannot write %s\n", wheel.string().c_str());
        return 1;
    }
    std::printf("wrote %s\n", wheel.string().c_str());
    return 0;
}
