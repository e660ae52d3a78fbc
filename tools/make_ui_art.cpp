// Draws the interface's icons and shapes into assets/ui/: white on transparent, edges
// smoothed from exact distances to each shape, so that they stay clean when shown smaller
// (with mipmaps) on phones and desktops. Rerun after changing a drawing:
//   make_ui_art [assets folder]
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct P {
    float x, y;
};
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Len(P a) {
    return std::sqrt(Dot(a, a));
}

// Signed distances in pixels: negative inside.
using Shape = std::function<float(P)>;

Shape Circle(P c, float r) {
    return [=](P p) { return Len(p - c) - r; };
}

Shape Box(P c, P half, float radius) {
    return [=](P p) {
        P d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return Len(o) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

// A stroke with round ends.
Shape Segment(P a, P b, float r) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len(pa - ba * h) - r;
    };
}

// A filled polygon, its corners rounded by r (the outline grows by r).
Shape Polygon(std::vector<P> v, float r = 0) {
    return [=](P p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - r;
    };
}

Shape Union(std::vector<Shape> parts) {
    return [=](P p) {
        float d = 1e9f;
        for (const Shape& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Shape Minus(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}

// The outline of a shape, w wide.
Shape Outline(Shape a, float w) {
    return [=](P p) { return std::fabs(a(p)) - w * 0.5f; };
}

// The shape turned by a quarter turns counter-clockwise about the centre of a 128 grid.
Shape Turn(Shape a, int quarters) {
    return [=](P p) {
        P q{p.x - 64, p.y - 64};
        for (int i = 0; i < ((quarters % 4) + 4) % 4; ++i) q = {q.y, -q.x};
        return a({q.x + 64, q.y + 64});
    };
}

struct Picture {
    int w, h;
    std::vector<float> alpha;
};

Picture Render(const Shape& s, int w, int h) {
    Picture pic{w, h, std::vector<float>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = s({x + 0.5f, y + 0.5f});
            pic.alpha[static_cast<size_t>(y) * w + x] = std::clamp(0.5f - d, 0.0f, 1.0f);
        }
    return pic;
}

bool Write(const Picture& pic, const std::string& path) {
    std::vector<unsigned char> rgba(static_cast<size_t>(pic.w) * pic.h * 4);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            // Pictures are drawn with y up; PNG rows run from the top.
            size_t src = static_cast<size_t>(y) * pic.w + x;
            size_t dst = (static_cast<size_t>(pic.h - 1 - y) * pic.w + x) * 4;
            rgba[dst] = rgba[dst + 1] = rgba[dst + 2] = 255;
            rgba[dst + 3] = static_cast<unsigned char>(std::lround(pic.alpha[src] * 255.0f));
        }
    if (!stbi_write_png(path.c_str(), pic.w, pic.h, 4, rgba.data(), pic.w * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// The pointing hand of the mouse cursor over buttons: white with a dark rim, in the top-right
// corner of a 128 x 128 picture whose hot spot (120, 20 from the top-left) is the tip of the
// raised index finger, so it shows at the size of the system's cursors.
Shape Hand() {
    return Union({
        Segment({120, 104}, {120, 80}, 6.5f),  // the index finger, its tip at the top
        Box({108, 70}, {16, 14}, 6),           // the palm
        Circle({107, 82}, 5.5f),               // the curled fingers' knuckles
        Circle({98, 81}, 5.0f), Segment({93, 74}, {86, 84}, 5.0f),  // the thumb
        Box({109, 52}, {12, 5}, 2),                                 // the cuff
    });
}

bool WriteCursor(const Shape& hand, const std::string& path) {
    constexpr int kSide = 128;
    constexpr float kRim = 2.5f;
    std::vector<unsigned char> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float d = hand({x + 0.5f, y + 0.5f});
            float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            // White inside, blending to the rim's dark near the edge.
            float white = std::clamp(-d - kRim + 0.5f, 0.0f, 1.0f);
            size_t dst = (static_cast<size_t>(kSide - 1 - y) * kSide + x) * 4;
            auto v = static_cast<unsigned char>(std::lround(20 + 235 * white));
            rgba[dst] = rgba[dst + 1] = rgba[dst + 2] = v;
            rgba[dst + 3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
        }
    if (!stbi_write_png(path.c_str(), kSide, kSide, 4, rgba.data(), kSide * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// All icons on a 128 x 128 grid, y up, about 14 pixels of margin.
constexpr float kStroke = 9.0f;  // half width of the main strokes

Shape ArrowLeft() {
    return Union({Segment({30, 64}, {100, 64}, kStroke), Segment({30, 64}, {62, 96}, kStroke),
                  Segment({30, 64}, {62, 32}, kStroke)});
}

Shape Chevrons() {  // two chevrons pointing up
    return Union({Segment({30, 44}, {64, 78}, kStroke), Segment({64, 78}, {98, 44}, kStroke),
                  Segment({30, 74}, {64, 108}, kStroke * 0.8f),
                  Segment({64, 108}, {98, 74}, kStroke * 0.8f)});
}

Shape Jump() {
    return Union({Segment({64, 48}, {64, 108}, kStroke), Segment({64, 108}, {38, 82}, kStroke),
                  Segment({64, 108}, {90, 82}, kStroke), Segment({24, 22}, {104, 22}, 7)});
}

Shape Fly() {  // a paper plane
    Shape upper = Polygon({{108, 100}, {18, 64}, {50, 52}}, 2);
    Shape lower = Polygon({{108, 100}, {58, 46}, {66, 18}}, 2);
    Shape fold = Segment({108, 100}, {52, 50}, 3.5f);
    return Minus(Union({upper, lower}), fold);
}

Shape Mirror() {
    Shape left = Outline(Polygon({{16, 64}, {50, 98}, {50, 30}}, 2), 7);
    Shape right = Polygon({{112, 64}, {78, 98}, {78, 30}}, 2);
    std::vector<Shape> dashes;
    for (float y = 14; y < 118; y += 22) dashes.push_back(Segment({64, y}, {64, y + 9}, 4));
    dashes.push_back(left);
    dashes.push_back(right);
    return Union(dashes);
}

Shape Inventory() {
    std::vector<Shape> cells;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            cells.push_back(Box({28.0f + i * 36.0f, 28.0f + j * 36.0f}, {14, 14}, 5));
    return Union(cells);
}

Shape Save() {  // a floppy disk
    Shape body = Polygon({{18, 18}, {18, 110}, {92, 110}, {110, 92}, {110, 18}}, 0);
    Shape label = Box({64, 44}, {30, 18}, 5);
    Shape shutter = Box({60, 94}, {24, 12}, 3);
    Shape slot = Box({70, 94}, {6, 8}, 2);
    return Union({Minus(Minus(body, label), shutter), slot});
}

Shape Load() {  // a folder
    Shape back = Union({Box({64, 58}, {48, 38}, 8), Box({38, 96}, {24, 10}, 6)});
    Shape gap = Segment({16, 78}, {112, 78}, 3.5f);
    return Minus(back, gap);
}

Shape Close() {
    return Union(
        {Segment({34, 34}, {94, 94}, kStroke + 1), Segment({34, 94}, {94, 34}, kStroke + 1)});
}

Shape Menu() {
    return Union({Segment({28, 36}, {100, 36}, 8), Segment({28, 64}, {100, 64}, 8),
                  Segment({28, 92}, {100, 92}, 8)});
}

Shape Note() {
    return Union({Circle({40, 34}, 15), Circle({88, 44}, 15), Segment({52, 38}, {52, 98}, 5),
                  Segment({100, 48}, {100, 108}, 5),
                  Polygon({{47, 90}, {47, 104}, {105, 116}, {105, 102}}, 1)});
}

Shape MusicOff() {
    Shape slash = Segment({18, 18}, {110, 110}, 6);
    Shape gap = Segment({18, 18}, {110, 110}, 13);
    return Union({Minus(Note(), gap), slash});
}

Shape Shadows() {  // light and shade: a ring with its right half filled
    Shape ring = Outline(Circle({64, 64}, 44), 8);
    Shape half = [](P p) { return std::max(Len(p - P{64, 64}) - 44, 64 - p.x); };
    return Union({ring, half});
}

Shape Play() {
    return Polygon({{44, 32}, {44, 96}, {98, 64}}, 6);
}

Shape Pause() {
    return Union({Box({46, 64}, {11, 40}, 5), Box({82, 64}, {11, 40}, 5)});
}

Shape Mirrored(Shape a) {  // left and right swapped
    return [=](P p) { return a({128 - p.x, p.y}); };
}

// The crosshair: a thin white cross over a wider dark one, so it reads on sky, water and snow.
Shape Crosshair(float w) {
    return Union({Segment({64, 24}, {64, 52}, w), Segment({64, 76}, {64, 104}, w),
                  Segment({24, 64}, {52, 64}, w), Segment({76, 64}, {104, 64}, w),
                  Circle({64, 64}, w * 0.9f)});
}

// A block seen from a corner: the hexagon of a cube's silhouette.
Shape Cube(P c, float r) {
    const float h = r * 0.866f;
    return Polygon({{c.x, c.y + r},
                    {c.x + h, c.y + r * 0.5f},
                    {c.x + h, c.y - r * 0.5f},
                    {c.x, c.y - r},
                    {c.x - h, c.y - r * 0.5f},
                    {c.x - h, c.y + r * 0.5f}},
                   3);
}

Shape Delete() {  // a block with a cross cut out of it
    Shape cross = Union({Segment({46, 46}, {82, 82}, 8), Segment({46, 82}, {82, 46}, 8)});
    return Minus(Cube({64, 64}, 50), cross);
}

Shape Add() {  // a block with a plus cut out of it
    Shape plus = Union({Segment({64, 42}, {64, 86}, 8), Segment({42, 64}, {86, 64}, 8)});
    return Minus(Cube({64, 64}, 50), plus);
}

// Three quarters of a ring, open at the top left, with an arrowhead on its upper end.
Shape TurnArrow() {
    Shape ring = Outline(Circle({64, 60}, 34), 14);
    Shape topLeft = [](P p) { return std::max(p.x - 64, 60 - p.y); };  // inside: x < 64, y > 60
    Shape head = Polygon({{64, 114}, {64, 74}, {34, 94}}, 2);
    return Union({Minus(ring, topLeft), head});
}

Shape Undo() {  // a hook arrow turning back to the left
    Shape arc = Minus(Outline(Circle({70, 56}, 30), 12), [](P p) { return p.x - 70; });
    Shape stem = Segment({40, 86}, {70, 86}, 6);
    Shape head = Polygon({{20, 86}, {46, 108}, {46, 64}}, 2);
    Shape tail = Segment({48, 26}, {70, 26}, 6);
    return Union({arc, stem, head, tail});
}

Shape Corner() {  // the corner of a box: three edges meeting, with a dot
    return Union({Segment({40, 40}, {40, 104}, 7), Segment({40, 40}, {104, 40}, 7),
                  Segment({40, 40}, {76, 76}, 7), Circle({40, 40}, 14)});
}

Shape Pencil() {  // edit mode: a pencil at a slant
    Shape body = Segment({44, 44}, {100, 100}, 13);
    Shape tip = Polygon({{22, 22}, {48, 30}, {30, 48}}, 1);
    Shape band = Segment({86, 86}, {92, 92}, 16);
    return Union({Minus(body, band), tip, Segment({80, 80}, {82, 82}, 4)});
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = argc > 1 ? argv[1] : BLOCKYARD_ASSETS_DIR;
    std::filesystem::path icons = root / "ui" / "icons";
    std::filesystem::path shapes = root / "ui" / "shapes";
    std::filesystem::create_directories(icons);
    std::filesystem::create_directories(shapes);

    struct Named {
        const char* name;
        Shape shape;
    };
    const Named all[] = {
        {"arrow_left", ArrowLeft()},
        {"arrow_right", Turn(ArrowLeft(), 2)},
        {"arrow_up", Turn(ArrowLeft(), 3)},
        {"arrow_down", Turn(ArrowLeft(), 1)},
        {"jump", Jump()},
        {"fly", Fly()},
        {"up", Chevrons()},
        {"down", Turn(Chevrons(), 2)},
        {"mirror", Mirror()},
        {"inventory", Inventory()},
        {"save", Save()},
        {"load", Load()},
        {"close", Close()},
        {"menu", Menu()},
        {"music_on", Note()},
        {"music_off", MusicOff()},
        {"shadows", Shadows()},
        {"play", Play()},
        {"pause", Pause()},
        {"crosshair", Crosshair(3.5f)},
        {"crosshair_outline", Crosshair(7.5f)},
        {"delete", Delete()},
        {"add", Add()},
        {"rotate", TurnArrow()},
        {"undo", Undo()},
        {"redo", Mirrored(Undo())},
        {"corner", Corner()},
        {"edit", Pencil()},
    };
    bool ok = true;
    for (const Named& n : all)
        ok = Write(Render(n.shape, 128, 128), (icons / (std::string(n.name) + ".png")).string()) &&
             ok;

    // A rounded rectangle drawn sliced: 24-pixel corners around a plain middle.
    ok =
        Write(Render(Box({32, 32}, {32, 32}, 24), 64, 64), (shapes / "rounded.png").string()) && ok;
    ok = Write(Render(Circle({64, 64}, 62), 128, 128), (shapes / "circle.png").string()) && ok;
    // A soft shadow for popups: opaque inside, fading out over the 32-pixel border.
    Picture shadow{96, 96, std::vector<float>(96 * 96)};
    Shape core = Box({48, 48}, {16, 16}, 8);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            float d = std::max(0.0f, core({x + 0.5f, y + 0.5f}));
            shadow.alpha[static_cast<size_t>(y) * 96 + x] =
                std::exp(-(d * d) / (2 * 10.0f * 10.0f));
        }
    ok = Write(shadow, (shapes / "shadow.png").string()) && ok;
    ok = WriteCursor(Hand(), (root / "ui" / "cursor_hand.png").string()) && ok;
    return ok ? 0 : 1;
}
