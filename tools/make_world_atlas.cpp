// Draws the block atlas (assets/textures/atlas.png, 16 x 16 cells of 16 x 16 pixels) and
// writes the block catalogue that points into it (assets/blocks.txt). Every picture is made
// here from seeded hashes, so a rerun gives the same files.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WorldArtLayout.h"

namespace {

using by::art::CellPos;
using by::art::kAtlasCells;
using by::art::kCellPixels;

// The defaults give alpha 0, so a default-made pixel is fully transparent, and a fresh Canvas is
// clear until something is painted on it.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The casts keep only the low eight bits after each shift: 0x5d9a35 gives r 0x5d, g 0x9a and b
// 0x35. Alpha is a separate argument, so bits above the low 24 of rgb are ignored.
constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), a};
}

// Factors above 1 brighten, so the product is clamped before the cast: 200 * 1.35 = 270 becomes
// 255, where an out-of-range float cast to uint8_t would be undefined. Alpha is left alone, so
// shading never changes how transparent a pixel is.
Rgba Shade(Rgba c, float f) {
    auto s = [f](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
    };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// t = 0 gives x and t = 1 gives y, and t is clamped, so callers may overshoot as Lamp does near
// its corners. The bytes are promoted to int, so b - a may be negative. Alpha is blended as well.
Rgba Mix(Rgba x, Rgba y, float t) {
    auto m = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f)));
    };
    return {m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
}

// A pure function of its arguments: the same pixel and salt give the same number in any call
// order, which is what makes reruns identical and lets a painter ask for the same pixel twice.
// Different salts give separate patterns, so reusing one ties two effects together. The unsigned
// arithmetic wraps by design.
uint32_t Hash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x27d4eb2du ^ static_cast<uint32_t>(y) * 0x165667b1u ^
                 salt * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// Keeps 24 bits, as many as a float holds exactly, and divides by the largest value, so the result
// runs from 0 to 1 with both ends possible.
float Rand(int x, int y, uint32_t salt) {
    return static_cast<float>(Hash(x, y, salt) & 0xffffff) / static_cast<float>(0xffffff);
}

// Passing a coarser coordinate than the pixel, such as a brick's index, gives a whole area one
// colour. N must not be 0, because it is the divisor.
template <size_t N>
Rgba Pick(const std::array<Rgba, N>& palette, int x, int y, uint32_t salt) {
    return palette[Hash(x, y, salt) % N];
}

// Smooth noise that tiles across the cell: random values on a coarse wrapped grid, blended.
float TiledNoise(int x, int y, int grid, uint32_t salt) {
    // grid has to divide the cell size evenly: 4 gives squares of 4 pixels and 2 gives squares of
    // 8.
    int step = kCellPixels / grid;
    float fx = static_cast<float>(x) / step, fy = static_cast<float>(y) / step;
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fx - x0, ty = fy - y0;
    // The modulo makes the noise tile. With grid 4, x = 15 gives fx = 3.75, so it blends grid
    // column 3 with column 4, which wraps to 0, the value that x = 0 starts from.
    auto at = [&](int gx, int gy) { return Rand(gx % grid, gy % grid, salt); };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}

// One cell's picture; y counts from the bottom, as texture coordinates do.
struct Canvas {
    // Indexed by row first, then column, and value-initialised to transparent.
    std::array<std::array<Rgba, kCellPixels>, kCellPixels> px{};
    // Pixels outside the cell are dropped, so shapes may hang over an edge without a check by the
    // caller. Get has no such check and needs both coordinates in 0..15.
    void Set(int x, int y, Rgba c) {
        if (x >= 0 && x < kCellPixels && y >= 0 && y < kCellPixels) px[y][x] = c;
    }
    Rgba Get(int x, int y) const { return px[y][x]; }
    // Replaces every pixel with what f returns, so it has to run before any details are drawn with
    // Set or Rect.
    template <class F>
    void Each(F f) {
        for (int y = 0; y < kCellPixels; ++y)
            for (int x = 0; x < kCellPixels; ++x) px[y][x] = f(x, y);
    }
    // Both corners are included, so (2, 2)-(3, 9) is 2 wide and 8 high. Corners given in reverse
    // order draw nothing.
    void Rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, c);
    }
};

using Painter = std::function<void(Canvas&)>;

// Nearest of a few seed points, wrapping across the cell edges; the gap to the second nearest
// tells how close a pixel lies to a border between two stones.
struct VoronoiHit {
    // Index of the nearest seed, used by callers to choose a stone's colour.
    int cell;
    // Distance to the second nearest point minus distance to the nearest, in pixels; near 0 on a
    // border and growing towards the seed.
    float edge;
};
VoronoiHit Voronoi(int x, int y, int seeds, uint32_t salt) {
    float best = 1e9f, second = 1e9f;
    int bestCell = 0;
    for (int i = 0; i < seeds; ++i) {
        float sx = Rand(i, 0, salt) * kCellPixels, sy = Rand(i, 1, salt) * kCellPixels;
        // Each seed is tried at nine places, one for the cell and one for each neighbour around
        // it, so stones continue over the edge. For a pixel centre at 0.5 and a seed at 15.5 on
        // the same row, the direct distance is 15, but the copy at -0.5 is only 1 away.
        for (int ox = -1; ox <= 1; ++ox) {
            for (int oy = -1; oy <= 1; ++oy) {
                float dx = x + 0.5f - (sx + ox * kCellPixels);
                float dy = y + 0.5f - (sy + oy * kCellPixels);
                float d = std::sqrt(dx * dx + dy * dy);
                if (d < best) {
                    // The old best has to move to second before it is overwritten, or the gap to
                    // the runner-up would be lost.
                    second = best;
                    best = d;
                    bestCell = i;
                } else if (d < second) {
                    second = d;
                }
            }
        }
    }
    return {bestCell, second - best};
}

// ---- ground --------------------------------------------------------------------------------

const std::array<Rgba, 4> kGrass = {Hex(0x5d9a35), Hex(0x67a63b), Hex(0x52902f), Hex(0x72b044)};
const std::array<Rgba, 4> kDirt = {Hex(0x79553a), Hex(0x866043), Hex(0x6e4d33), Hex(0x916a4b)};
const std::array<Rgba, 4> kSand = {Hex(0xdbcfa3), Hex(0xe2d6aa), Hex(0xd2c598), Hex(0xe8deb4)};
const std::array<Rgba, 3> kSnow = {Hex(0xf5faff), Hex(0xecf2fa), Hex(0xfafcff)};

// One salt decides whether a pixel is a pebble, about 1 in 20, and others choose the colours, so
// the choice of shade is not tied to the pebble test. FringedSide calls this again for single
// pixels and gets the same dirt back.
Rgba DirtAt(int x, int y) {
    if (Rand(x, y, 71) < 0.05f) return Pick(std::array{Hex(0x8a8780), Hex(0x6f6c66)}, x, y, 72);
    return Pick(kDirt, x, y, 70);
}

// Serves both the top of the grass and the fringe on its side, so the two share their colours and
// their share of dark blades, about 1 in 10.
Rgba GrassAt(int x, int y) {
    if (Rand(x, y, 81) < 0.10f) return Hex(0x437a2a);
    return Pick(kGrass, x, y, 80);
}

void GrassTop(Canvas& c) {
    c.Each(GrassAt);
}

void Dirt(Canvas& c) {
    c.Each(DirtAt);
}

// Dirt with a fringe of something on top that hangs down a few pixels, unevenly.
void FringedSide(Canvas& c, const std::function<Rgba(int, int)>& fringe, int minLen,
                 uint32_t salt) {
    // The dirt fills the whole cell first; the fringe is then painted over it column by column.
    c.Each(DirtAt);
    for (int x = 0; x < kCellPixels; ++x) {
        // The hash depends only on the column, so each strand has one length. With minLen 3 it is
        // 3 to 5 pixels, or up to 7 with the extra drip.
        int len = minLen + static_cast<int>(Hash(x, 0, salt) % 3);
        if (Hash(x, 1, salt) % 5 == 0) len += 2;  // a longer drip here and there
        // Row 15 is the top of the picture, so counting i up from there moves downwards.
        for (int i = 0; i < len; ++i) c.Set(x, kCellPixels - 1 - i, fringe(x, kCellPixels - 1 - i));
        // A darker lip under the fringe.
        c.Set(x, kCellPixels - 1 - len, Shade(DirtAt(x, kCellPixels - 1 - len), 0.78f));
    }
}

void GrassSide(Canvas& c) {
    FringedSide(c, GrassAt, 3, 90);
}

void Sand(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Pick(kSand, x, y, 100);
        return Rand(x, y, 101) < 0.06f ? Shade(s, 0.86f) : s;
    });
}

void SandstoneSide(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Mix(Hex(0xd8c48f), Hex(0xe6d6a6), Rand(x, y, 110) * 0.5f);
        // Dark layers fall on rows 0, 5, 10 and 15. The lighter cap on rows 13 to 15 is mixed in
        // afterwards, so it softens the dark line on row 15.
        int band = y % 5;
        if (band == 0) s = Shade(s, 0.85f);
        if (y >= 13) s = Mix(s, Hex(0xeadcb0), 0.5f);
        return s;
    });
}

void SandstoneTop(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Mix(Hex(0xdecb97), Hex(0xe9dbae), Rand(x, y, 120) * 0.6f);
        if (x == 0 || y == 0 || x == 15 || y == 15) s = Shade(s, 0.88f);
        return s;
    });
}

void Gravel(Canvas& c) {
    const std::array<Rgba, 5> stones = {Hex(0x8c8682), Hex(0x76716c), Hex(0x9e9893), Hex(0x6a625b),
                                        Hex(0x857a70)};
    c.Each([&](int x, int y) {
        // Fourteen stones share five colours by seed index, so seeds 0, 5 and 10 look alike.
        // Pixels where the gap is under 0.9 are darkened to draw the outlines.
        VoronoiHit v = Voronoi(x, y, 14, 130);
        Rgba s = stones[v.cell % stones.size()];
        if (v.edge < 0.9f) s = Shade(s, 0.7f);
        return Shade(s, 0.92f + Rand(x, y, 131) * 0.16f);
    });
}

void SnowTop(Canvas& c) {
    c.Each([](int x, int y) {
        return Rand(x, y, 141) < 0.07f ? Hex(0xd9e6f3) : Pick(kSnow, x, y, 140);
    });
}

void SnowSide(Canvas& c) {
    FringedSide(
        c, [](int x, int y) { return Pick(kSnow, x, y, 150); }, 4, 151);
}

void Ice(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Mix(Hex(0x8fc3ee), Hex(0xa9d3f5), TiledNoise(x, y, 4, 160));
        // Slanted glints two pixels wide: on row 0 they cover x = 0, 1, 11 and 12, and each row up
        // moves them two pixels to the left.
        if ((x + 2 * y) % 11 == 0 || (x + 2 * y) % 11 == 1) s = Mix(s, Hex(0xf0f8ff), 0.6f);
        return s;
    });
}

// ---- stone and masonry ----------------------------------------------------------------------

void Stone(Canvas& c) {
    c.Each([](int x, int y) {
        // The weights add up to 1, so n stays within 0..1: the smooth part gives broad patches and
        // the per-pixel part gives grain.
        float n = TiledNoise(x, y, 4, 170) * 0.55f + Rand(x, y, 171) * 0.45f;
        Rgba s = Mix(Hex(0x66666a), Hex(0x9c9c9f), n);
        // Halving x gives both pixels of a pair the same draw, so veins are at least two pixels
        // wide. The fleck test below halves y instead, for upright marks, and coming later it can
        // also lighten a vein.
        if (Rand(x / 2, y, 172) < 0.06f) s = Hex(0x55555a);    // short dark veins
        if (Rand(x, y / 2, 173) < 0.03f) s = Shade(s, 1.18f);  // a lighter fleck
        return s;
    });
}

void Cobble(Canvas& c) {
    const std::array<Rgba, 4> stones = {Hex(0x8b8b8b), Hex(0x7a7a7c), Hex(0x9c9c9a), Hex(0x6d6d70)};
    c.Each([&](int x, int y) {
        VoronoiHit v = Voronoi(x, y, 8, 180);
        // Mortar returns early, before the grain is applied, so it stays one flat colour between
        // the eight stones.
        if (v.edge < 1.1f) return Hex(0x4a4a4c);
        Rgba s = stones[v.cell % stones.size()];
        return Shade(s, 0.9f + Rand(x, y, 181) * 0.2f);
    });
}

void Marble(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Mix(Hex(0xe4e2dc), Hex(0xf4f3ef), Rand(x, y, 190));
        // A vein lies where the sine crosses zero, so a small absolute value marks a thin slanted
        // line. The noise shifts the phase by up to 4 radians, more than the half period between
        // two veins, which makes the lines wander.
        float vein = std::fabs(std::sin((x * 0.6f + y * 0.35f) + TiledNoise(x, y, 4, 191) * 4.0f));
        if (vein < 0.12f) s = Hex(0xb9b6b0);
        return s;
    });
}

void Bricks(Canvas& c) {
    c.Each([](int x, int y) {
        int row = y / 4;
        // Bricks are 8 wide and 4 high with the joint included. Odd rows move by half a brick, so
        // their upright joints fall at x = 4 and 12 instead of 0 and 8.
        int shift = (row % 2) * 4;
        if (y % 4 == 0 || (x + shift) % 8 == 0)
            return Mix(Hex(0xb9b2a6), Hex(0xa59e93), Rand(x, y, 200));
        Rgba brick = Pick(std::array{Hex(0x9c4a36), Hex(0xa8553f), Hex(0x8f4231), Hex(0xb05c44)},
                          (x + shift) / 8, row, 201);
        if (y % 4 == 3) brick = Shade(brick, 1.08f);
        return Shade(brick, 0.92f + Rand(x, y, 202) * 0.14f);
    });
}

void StoneBricks(Canvas& c) {
    c.Each([](int x, int y) {
        int row = y / 8;
        int shift = (row % 2) * 8;
        // One stone spans the whole cell width. In the upper row the shift of 8 wraps round, so
        // its joint sits at x = 8 and the stone runs over the cell edge.
        int bx = (x + shift) % 16;
        if (y % 8 == 0 || bx == 0) return Hex(0x555558);
        Rgba s = Mix(Hex(0x7d7d80), Hex(0x939396), Rand(x, y, 210));
        if (y % 8 == 7 || bx == 1) s = Shade(s, 1.12f);   // lit upper and left edges
        if (y % 8 == 1 || bx == 15) s = Shade(s, 0.82f);  // shaded lower and right edges
        return s;
    });
}

void RoofTiles(Canvas& c) {
    c.Each([](int x, int y) {
        int row = y / 4;
        int shift = (row % 2) * 2;
        Rgba s = Pick(std::array{Hex(0x8e3b2c), Hex(0x9d4433), Hex(0x823526)}, (x + shift) / 4, row,
                      220);
        // Row 0 of a tile is its lowest, since y counts upwards: it is the shadow line, and row 3
        // is the lit upper edge. The upright gap is multiplied on top, so where gap and shadow
        // meet the factor is 0.62 * 0.8, about 0.5.
        int inRow = y % 4;
        if (inRow == 0)
            s = Shade(s, 0.62f);
        else if (inRow == 3)
            s = Shade(s, 1.15f);
        if ((x + shift) % 4 == 0) s = Shade(s, 0.8f);
        return s;
    });
}

void Clay(Canvas& c) {
    c.Each([](int x, int y) {
        return Mix(Hex(0xb5694a), Hex(0xc27753),
                   TiledNoise(x, y, 4, 230) * 0.7f + Rand(x, y, 231) * 0.3f);
    });
}

// ---- wood -----------------------------------------------------------------------------------

void WoodGrain(Canvas& c, Rgba light, Rgba dark, uint32_t salt) {
    c.Each([&](int x, int y) {
        // The first draw ignores x and gives the whole row one tone; the second changes every four
        // pixels. Together they make grain that runs along x. The function uses salt to salt + 2,
        // so callers must leave room between their salts.
        float streak = Rand(0, y, salt) * 0.5f + Rand(x / 4, y, salt + 1) * 0.5f;
        Rgba s = Mix(dark, light, streak);
        if (Rand(x, y, salt + 2) < 0.05f) s = Shade(s, 0.85f);
        return s;
    });
}

void Planks(Canvas& c) {
    // One board end for each of the four boards, indexed by y / 4; a different board height or
    // cell size needs a table of another length.
    const int seam[4] = {5, 12, 2, 9};
    c.Each([&](int x, int y) {
        int board = y / 4;
        Rgba base = Pick(std::array{Hex(0xa7834f), Hex(0xb08a55), Hex(0x9c7947)}, board, 0, 240);
        Rgba s = Shade(base, 0.9f + Rand(x / 3, y, 241) * 0.18f);
        if (y % 4 == 0) s = Shade(base, 0.66f);                            // gap between boards
        if (x == seam[board]) s = Shade(base, 0.72f);                      // board ends
        // The nail sits two pixels past the board end, wrapped at the cell edge, on row 2 of the
        // board: board 1 has its end at x = 12 and its nail at (14, 6).
        if (x == (seam[board] + 2) % 16 && y % 4 == 2) s = Hex(0x5b4a36);  // a nail
        return s;
    });
}

void Crate(Canvas& c) {
    // Has to come first, because Planks fills the whole canvas and would wipe out the frame.
    Planks(c);
    Rgba frame = Hex(0x6e5232);
    for (int i = 0; i < kCellPixels; ++i) {
        c.Set(i, 0, frame), c.Set(i, 1, frame), c.Set(i, 14, frame), c.Set(i, 15, frame);
        c.Set(0, i, frame), c.Set(1, i, frame), c.Set(14, i, frame), c.Set(15, i, frame);
        c.Set(i, i, Shade(frame, 1.1f));  // the diagonal brace
        // The min keeps the brace's darker second line in the cell: on the last row it would
        // otherwise start at x = 16.
        c.Set(std::min(i + 1, 15), i, Shade(frame, 0.9f));
    }
}

void BarkSide(Canvas& c) {
    c.Each([](int x, int y) {
        // The hash ignores y, so a column is dark or light over its full height. The shading and
        // cracks use y / 3 and y / 4, which stretches them along the trunk as well.
        Rgba stripe = (Hash(x, 0, 250) % 3 == 0) ? Hex(0x4d3c24) : Hex(0x66513a);
        Rgba s = Shade(stripe, 0.85f + Rand(x, y / 3, 251) * 0.3f);
        if (Rand(x, y / 4, 252) < 0.08f) s = Hex(0x3a2d1b);  // cracks
        return s;
    });
}

void TrunkTop(Canvas& c) {
    c.Each([](int x, int y) {
        // The centre is 7.5 because the middle of 16 pixels lies between 7 and 8, which keeps the
        // rings symmetrical.
        float dx = x - 7.5f, dy = y - 7.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d > 6.6f) return Shade(Hex(0x5a4730), 0.9f + Rand(x, y, 260) * 0.2f);  // bark rim
        // Each ring is 0.8 pixels wide and odd ones are darker: d = 3 gives 3.75, so ring 3. The
        // core test below covers the four middle pixels, whose distance is about 0.71.
        int ring = static_cast<int>(d * 1.25f);
        Rgba s = ring % 2 ? Hex(0xb58f5c) : Hex(0xc7a06a);
        if (d < 1.0f) s = Hex(0x8f6d43);
        return Shade(s, 0.95f + Rand(x, y, 261) * 0.1f);
    });
}

void FurnitureWood(Canvas& c) {
    WoodGrain(c, Hex(0xc99a62), Hex(0xae8150), 270);
}
void FenceWood(Canvas& c) {
    WoodGrain(c, Hex(0x9c7c57), Hex(0x7f6446), 280);
}

void BookshelfTop(Canvas& c) {
    WoodGrain(c, Hex(0xa77c4c), Hex(0x8c663c), 290);
    for (int i = 0; i < kCellPixels; ++i) {
        c.Set(i, 0, Hex(0x5e4428)), c.Set(i, 15, Hex(0x5e4428));
        c.Set(0, i, Hex(0x5e4428)), c.Set(15, i, Hex(0x5e4428));
    }
}

void BookshelfSide(Canvas& c) {
    Rgba wood = Hex(0x9a7246), dark = Hex(0x4a341c);
    // The dark back goes on first. The three boards then leave two openings of five rows each, 2
    // to 6 and 9 to 13, which the books stand in.
    c.Each([&](int, int) { return dark; });
    c.Rect(0, 0, 15, 1, wood);
    c.Rect(0, 7, 15, 8, wood);
    c.Rect(0, 14, 15, 15, wood);
    const std::array<Rgba, 6> covers = {Hex(0x8c2a26), Hex(0x2d4f8c), Hex(0x2f6b3a),
                                        Hex(0x7a5a2c), Hex(0xd8cfae), Hex(0x5c2e6e)};
    for (int shelf = 0; shelf < 2; ++shelf) {
        int bottom = shelf == 0 ? 2 : 9;
        int x = 1;
        int book = 0;
        while (x < 15) {
            // Books are 1 or 2 pixels wide and 3 to 5 high, so the tallest just fills its opening.
            // The hashes use the book's index and the shelf, so the two rows differ.
            int width = 1 + static_cast<int>(Hash(book, shelf, 300) % 2);
            int height = 3 + static_cast<int>(Hash(book, shelf, 301) % 3);
            Rgba cover = covers[Hash(book, shelf, 302) % covers.size()];
            // The last book is cut off at column 15, which leaves a dark pixel at both ends of the
            // shelf.
            for (int i = 0; i < width && x + i < 15; ++i) {
                for (int h = 0; h < height && bottom + h <= bottom + 4; ++h) {
                    Rgba s = cover;
                    if (h == 1) s = Shade(cover, 1.35f);  // a band on the spine
                    c.Set(x + i, bottom + h, Shade(s, i == 0 ? 1.0f : 0.85f));
                }
            }
            x += width;
            ++book;
        }
    }
}

void Cushion(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Mix(Hex(0xa8423c), Hex(0xb84c45), Rand(x, y, 310));
        // The stitch lines run the full length of the cell, so they cross near the corners and
        // reach the outer edge.
        if (x == 1 || y == 1 || x == 14 || y == 14) s = Hex(0xe0c9a0);  // stitching
        return s;
    });
}

// ---- see-through blocks ---------------------------------------------------------------------

void Foliage(Canvas& c, const std::array<Rgba, 4>& palette, float holes, uint32_t salt) {
    c.Each([&](int x, int y) {
        // Holes come in small clumps, so the crown reads as leaves and not as noise.
        float clump = Rand(x / 2, y / 2, salt) * 0.6f + Rand(x, y, salt + 1) * 0.4f;
        // The weighted sum is not evenly spread, so holes is a threshold and not the share of
        // holes. At 0.2 about 1 pixel in 12 is cut out, and a 2 x 2 clump whose own draw is above
        // one third has no holes at all. Salts up to salt + 3 are used.
        if (clump < holes) return Rgba{0, 0, 0, 0};
        Rgba s = Pick(palette, x, y, salt + 2);
        if (Rand(x, y, salt + 3) < 0.12f) s = Shade(s, 0.72f);
        return s;
    });
}

void Leaves(Canvas& c) {
    Foliage(c, {Hex(0x3f8a2e), Hex(0x4a9a34), Hex(0x357a27), Hex(0x58a83d)}, 0.2f, 320);
}
void AutumnLeaves(Canvas& c) {
    Foliage(c, {Hex(0xc96e28), Hex(0xb4501e), Hex(0xdc9632), Hex(0xa23c1e)}, 0.2f, 330);
}
void BlossomLeaves(Canvas& c) {
    Foliage(c, {Hex(0xf0aac8), Hex(0xe18cb4), Hex(0xfac8dc), Hex(0xd878a8)}, 0.22f, 340);
}

void Window(Canvas& c) {
    // Only the frame and the glints are opaque; the rest of the pane keeps alpha 0.
    c.Each([](int, int) { return Rgba{0, 0, 0, 0}; });
    Rgba frame = Hex(0xdcdce0), edge = Hex(0xa8a8b0);
    for (int i = 0; i < kCellPixels; ++i) {
        c.Set(i, 0, edge), c.Set(i, 15, frame), c.Set(0, i, frame), c.Set(15, i, edge);
    }
    // Glints on the pane.
    for (int i = 0; i < 3; ++i) c.Set(4 + i, 9 + i, Hex(0xd8ecff));
    for (int i = 0; i < 2; ++i) c.Set(9 + i, 4 + i, Hex(0xd8ecff));
}

void CrossWindow(Canvas& c) {
    c.Each([](int, int) { return Rgba{0, 0, 0, 0}; });
    Rgba wood = Hex(0x7a5532);
    for (int i = 0; i < kCellPixels; ++i) {
        c.Set(i, 0, wood), c.Set(i, 15, wood), c.Set(0, i, wood), c.Set(15, i, wood);
        // The bars cover columns and rows 7 and 8, two pixels each, so the cross sits in the
        // middle of an even-sized cell.
        c.Set(7, i, wood), c.Set(8, i, Shade(wood, 0.85f));
        c.Set(i, 7, Shade(wood, 0.85f)), c.Set(i, 8, wood);
    }
    c.Set(3, 12, Hex(0xd8ecff)), c.Set(4, 13, Hex(0xd8ecff)), c.Set(11, 4, Hex(0xd8ecff));
}

void Water(Canvas& c) {
    c.Each([](int x, int y) {
        // Both colours carry alpha 165, so the blend keeps it; the crests below are slightly less
        // transparent at 185.
        Rgba s = Mix(Hex(0x2d64b8, 165), Hex(0x3a78cc, 165), TiledNoise(x, y, 4, 350));
        // 0.785 is about a quarter of pi, so a wave repeats every 8 pixels along x and every 16
        // along y. Both fit the cell, and the added noise tiles too, so neighbouring water blocks
        // join up.
        float wave = std::sin((x + y * 0.5f) * 0.785f + TiledNoise(x, y, 2, 351) * 3.0f);
        if (wave > 0.85f) s = Hex(0x7fb2ea, 185);
        return s;
    });
}

// ---- plants (cut-out sprites) ---------------------------------------------------------------

void Clear(Canvas& c) {
    c.Each([](int, int) { return Rgba{0, 0, 0, 0}; });
}

void TallGrass(Canvas& c) {
    Clear(c);
    const int roots[] = {1, 3, 4, 6, 8, 9, 11, 13, 14};
    for (int i = 0; i < 9; ++i) {
        // Blades are 6 to 14 pixels high, and the lean of -1, 0 or 1 moves the upper part by one
        // column. A blade of height 9 bends from row 5 on.
        int height = 6 + static_cast<int>(Hash(i, 0, 360) % 9);
        int lean = static_cast<int>(Hash(i, 1, 360) % 3) - 1;
        for (int y = 0; y < height; ++y) {
            int x = roots[i] + (y > height / 2 ? lean : 0);
            // The cast matters: with integers y / height would be 0 on every row and the blade
            // would have no gradient.
            Rgba s = Mix(Hex(0x3d7a26), Hex(0x8cc45a), static_cast<float>(y) / height);
            c.Set(x, y, s);
        }
    }
}

void Stem(Canvas& c, int x, int top) {
    for (int y = 0; y <= top; ++y) c.Set(x, y, Hex(0x3f7d2a));
}

// dir is -1 for left or 1 for right. The stem pixel itself is untouched; the leaf's second pixel
// sits one row higher.
void Leaf(Canvas& c, int x, int y, int dir) {
    c.Set(x + dir, y, Hex(0x4f9334));
    c.Set(x + 2 * dir, y + 1, Hex(0x5da23e));
}

void Poppy(Canvas& c) {
    Clear(c);
    Stem(c, 7, 9);
    Leaf(c, 7, 3, -1);
    Leaf(c, 7, 6, 1);
    // A 5 x 5 square without its four corners, where the sum is 4. It is drawn after the stem and
    // covers its top, and the dark centre goes on last.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (std::abs(dx) + std::abs(dy) <= 3)
                c.Set(7 + dx, 11 + dy,
                      (std::abs(dx) == 2 || std::abs(dy) == 2) ? Hex(0xb8262a) : Hex(0xdc3a34));
    c.Set(7, 11, Hex(0x2a2018));
}

void Dandelion(Canvas& c) {
    Clear(c);
    Stem(c, 8, 8);
    Leaf(c, 8, 2, 1);
    Leaf(c, 8, 4, -1);
    // The limit of 5 also drops just the corners, whose squared distance is 8. The orange centre,
    // at 1 or less, is a plus of five pixels.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx * dx + dy * dy <= 5)
                c.Set(8 + dx, 11 + dy, dx * dx + dy * dy <= 1 ? Hex(0xf0a020) : Hex(0xf8d838));
}

void Bluebells(Canvas& c) {
    Clear(c);
    const int xs[3] = {3, 8, 12}, tops[3] = {8, 11, 7};
    for (int i = 0; i < 3; ++i) {
        Stem(c, xs[i], tops[i]);
        // The leaves sit on rows 1, 2 and 3, and only the middle plant's leaf points left, so the
        // three do not look stamped.
        Leaf(c, xs[i], 1 + i, i == 1 ? -1 : 1);
        c.Set(xs[i], tops[i] + 1, Hex(0x4a6ee0));
        c.Set(xs[i] - 1, tops[i], Hex(0x3c5cc8));
        c.Set(xs[i] + 1, tops[i], Hex(0x3c5cc8));
        c.Set(xs[i], tops[i] + 2, Hex(0x6e8ef0));
    }
}

// ---- icons of the shaped blocks -------------------------------------------------------------

const Rgba kIconWood = Hex(0xc18e55), kIconEdge = Hex(0x6b4a26);

// Each entry is x0, y0, x1, y1 with both ends included. All outlines are drawn before any fill, so
// where two parts meet no outline cuts through the wood. Coordinates should stay in 1..14 to leave
// room for the outline.
void Outlined(Canvas& c, const std::vector<std::array<int, 4>>& rects) {
    Clear(c);
    for (const auto& r : rects) c.Rect(r[0] - 1, r[1] - 1, r[2] + 1, r[3] + 1, kIconEdge);
    for (const auto& r : rects) c.Rect(r[0], r[1], r[2], r[3], kIconWood);
}

void ChairIcon(Canvas& c) {
    Outlined(c, {{4, 2, 4, 14}, {4, 7, 11, 8}, {11, 2, 11, 7}, {5, 11, 5, 13}});
}
void TableIcon(Canvas& c) {
    Outlined(c, {{1, 10, 14, 11}, {2, 2, 3, 9}, {12, 2, 13, 9}});
}
void FenceIcon(Canvas& c) {
    Outlined(c, {{2, 1, 3, 14}, {7, 1, 8, 14}, {12, 1, 13, 14}, {1, 5, 14, 6}, {1, 10, 14, 11}});
}

// ---- coloured blocks ------------------------------------------------------------------------

Painter Wool(Rgba colour, uint32_t salt) {
    // The painter runs after Wool has returned, so colour and salt are captured by value. The
    // inner lambda may use references because Each finishes before the painter does.
    return [colour, salt](Canvas& c) {
        c.Each([&](int x, int y) {
            // Two weaves are multiplied: a diagonal rib every four pixels and a checkerboard,
            // giving 0.9 * 0.96 = 0.864 where they meet.
            float knit = ((x + y / 2) % 4 == 0) ? 0.9f : 1.0f;
            if ((x % 2) != (y % 2)) knit *= 0.96f;
            return Shade(colour, knit * (0.95f + Rand(x, y, salt) * 0.1f));
        });
    };
}

void Gold(Canvas& c) {
    c.Each([](int x, int y) {
        Rgba s = Mix(Hex(0xe8b830), Hex(0xf8d048), Rand(x, y, 380));
        if (x == 0 || y == 15) s = Hex(0xfff0a0);
        // Comes after the bright edges, so the two corners where light and shadow meet, (0, 0) and
        // (15, 15), end up dark. The glints are tested last and may cross the top and bottom rows.
        if (x == 15 || y == 0) s = Hex(0xb08018);
        if ((x + y) % 9 == 0 && x > 1 && x < 14) s = Hex(0xfff4b8);
        return s;
    });
}

void Lamp(Canvas& c) {
    c.Each([](int x, int y) {
        if (x == 0 || y == 0 || x == 15 || y == 15) return Hex(0x4a3a28);
        float dx = x - 7.5f, dy = y - 7.5f;
        // Exceeds 1 towards the corners, about 1.31 at (1, 1); Mix clamps it, so the glow simply
        // ends in the darker colour.
        float t = std::sqrt(dx * dx + dy * dy) / 7.0f;
        Rgba s = Mix(Hex(0xfff2c0), Hex(0xf0b040), t);
        if (x == 7 || x == 8 || y == 7 || y == 8) s = Shade(s, 0.9f);
        return s;
    });
}

// ---- the atlas ------------------------------------------------------------------------------

class Atlas {
  public:
    // Every byte starts at 0, so cells that nobody paints stay transparent in the file.
    Atlas() : pixels_(static_cast<size_t>(kSide) * kSide * 4, 0) {}

    // Paints a picture into the next free cell (row 15 holds the shared cells) and names it.
    CellPos Add(const std::string& key, const Painter& paint) {
        // Fills row by row from the bottom: picture 17 goes to column 1, row 1. Numbers 1 to 239
        // lie below row 15, so the count has to stay in that range to keep clear of the shared
        // cells.
        CellPos at{next_ % kAtlasCells, next_ / kAtlasCells};
        ++next_;
        Put(key, at, paint);
        return at;
    }
    // Paints on a fresh canvas and then copies it, so a painter cannot touch neighbouring cells.
    // The cell must lie inside the atlas. The counter does not move, and a name used twice points
    // to its latest cell.
    void Put(const std::string& key, CellPos at, const Painter& paint) {
        Canvas canvas;
        paint(canvas);
        for (int y = 0; y < kCellPixels; ++y) {
            for (int x = 0; x < kCellPixels; ++x) {
                Rgba p = canvas.Get(x, y);
                // Offset of the pixel's first byte, with four bytes to a pixel: the lower left
                // pixel of cell (1, 0) is at 16 * 4 = 64.
                size_t i = (static_cast<size_t>(at.row * kCellPixels + y) * kSide +
                            at.col * kCellPixels + x) *
                           4;
                pixels_[i] = p.r, pixels_[i + 1] = p.g, pixels_[i + 2] = p.b, pixels_[i + 3] = p.a;
            }
        }
        cells_[key] = at;
    }
    // at() throws for an unknown name, so a misspelt cell in the block table ends the run instead
    // of pointing at a default cell.
    CellPos operator[](const std::string& key) const { return cells_.at(key); }
    bool Write(const std::string& path) const {
        // A global switch in the library that affects later writes too. Without it the file would
        // hold the atlas upside down.
        stbi_flip_vertically_on_write(1);  // our rows run bottom to top
        return stbi_write_png(path.c_str(), kSide, kSide, 4, pixels_.data(), kSide * 4) != 0;
    }

  private:
    static constexpr int kSide = kAtlasCells * kCellPixels;
    std::vector<uint8_t> pixels_;
    std::map<std::string, CellPos> cells_;
    int next_ = 1;  // cell (0, 0) stays clear: shaped blocks' collision cubes are drawn with it
};

// A block's six faces: -Z, +Z, top, bottom, +X, -X.
struct Block {
    std::string name;
    // Names of atlas cells, not positions; they are looked up only when the catalogue line is
    // built.
    std::array<std::string, 6> faces;
};

Block Same(const std::string& name, const std::string& cell) {
    return {name, {cell, cell, cell, cell, cell, cell}};
}
Block Sides(const std::string& name, const std::string& side, const std::string& top,
            const std::string& bottom) {
    return {name, {side, side, top, bottom, side, side}};
}

// A block with one picture gets a single column,row pair, others get six in face order. Stone
// gives "4,0;stone", and grass gives "1,0,1,0,1,0,3,0,1,0,1,0;grass". The cells must be in the
// atlas by then.
std::string CatalogueLine(const Atlas& atlas, const Block& b) {
    std::string numbers;
    bool uniform = std::all_of(b.faces.begin(), b.faces.end(),
                               [&](const std::string& f) { return f == b.faces[0]; });
    for (size_t i = 0; i < (uniform ? 1 : b.faces.size()); ++i) {
        CellPos p = atlas[b.faces[i]];
        if (!numbers.empty()) numbers += ",";
        numbers += std::to_string(p.col) + "," + std::to_string(p.row);
    }
    return numbers + ";" + b.name;
}

}  // namespace

int main() {
    Atlas atlas;
    // Named by hand because Add starts at cell 1; the air block looks it up by this name.
    atlas.Put("clear", {0, 0}, Clear);
    atlas.Add("grass_top", GrassTop);
    atlas.Add("grass_side", GrassSide);
    atlas.Add("dirt", Dirt);
    atlas.Add("stone", Stone);
    atlas.Add("cobble", Cobble);
    atlas.Add("planks", Planks);
    atlas.Add("bricks", Bricks);
    atlas.Add("stone_bricks", StoneBricks);
    atlas.Add("sand", Sand);
    atlas.Add("sandstone_side", SandstoneSide);
    atlas.Add("sandstone_top", SandstoneTop);
    atlas.Add("gravel", Gravel);
    atlas.Add("snow_top", SnowTop);
    atlas.Add("snow_side", SnowSide);
    atlas.Add("ice", Ice);
    atlas.Add("bark", BarkSide);
    atlas.Add("trunk_top", TrunkTop);
    atlas.Add("leaves", Leaves);
    atlas.Add("leaves_autumn", AutumnLeaves);
    atlas.Add("leaves_blossom", BlossomLeaves);
    atlas.Add("window", Window);
    atlas.Add("window_cross", CrossWindow);
    atlas.Add("water", Water);
    atlas.Add("tall_grass", TallGrass);
    atlas.Add("poppy", Poppy);
    atlas.Add("dandelion", Dandelion);
    atlas.Add("bluebells", Bluebells);
    atlas.Add("chair_icon", ChairIcon);
    atlas.Add("table_icon", TableIcon);
    atlas.Add("fence_icon", FenceIcon);
    atlas.Add("gold", Gold);
    atlas.Add("lamp", Lamp);
    atlas.Add("roof_tiles", RoofTiles);
    atlas.Add("clay", Clay);
    atlas.Add("crate", Crate);
    atlas.Add("marble", Marble);
    // Used twice, once for the cells and once for the blocks, so names on both sides match and a
    // new colour needs only one entry here.
    const std::vector<std::pair<std::string, uint32_t>> wool = {
        {"white", 0xeeeeee}, {"light_gray", 0xa0a0a4}, {"gray", 0x55585c},   {"black", 0x1e1e22},
        {"red", 0xb02e26},   {"orange", 0xe8782a},     {"yellow", 0xf5cd32}, {"lime", 0x78c030},
        {"green", 0x4a6a24}, {"cyan", 0x1f8e9c},       {"blue", 0x334aa8},   {"purple", 0x7a34a8},
        {"pink", 0xf08cb0},  {"brown", 0x724a2a}};
    uint32_t salt = 400;
    // Each colour takes the next salt, 400 to 413, so no two wools share their grain.
    for (const auto& [name, rgb] : wool) atlas.Add("wool_" + name, Wool(Hex(rgb), salt++));
    // These five go to fixed positions from by::art instead of the next free cell, so adding
    // pictures above does not move them.
    atlas.Put("furniture_wood", by::art::kFurnitureWood, FurnitureWood);
    atlas.Put("fence_wood", by::art::kFenceWood, FenceWood);
    atlas.Put("bookshelf_side", by::art::kBookshelfSide, BookshelfSide);
    atlas.Put("bookshelf_top", by::art::kBookshelfTop, BookshelfTop);
    atlas.Put("cushion", by::art::kCushion, Cushion);

    // The catalogue, in id order; line 0 is air. Builders' blocks come first in the palette.
    std::vector<Block> blocks = {
        Same("air", "clear"),
        Sides("grass", "grass_top", "grass_top", "dirt"),
        Sides("dirt_top", "grass_side", "grass_top", "dirt"),
        Same("dirt", "dirt"),
        Same("stone", "stone"),
        Same("cobble", "cobble"),
        Same("planks", "planks"),
        Same("bricks", "bricks"),
        Same("stone_bricks", "stone_bricks"),
        Same("sand", "sand"),
        Sides("sandstone", "sandstone_side", "sandstone_top", "sandstone_top"),
        Same("gravel", "gravel"),
        Sides("snow", "snow_side", "snow_top", "dirt"),
        Same("ice", "ice"),
        Sides("trunk", "bark", "trunk_top", "trunk_top"),
        Same("leaves", "leaves"),
        Same("leaves_2", "leaves_autumn"),
        Same("leaves_3", "leaves_blossom"),
        Same("window", "window"),
        Same("window_2", "window_cross"),
        Same("water", "water"),
        Same("plant_1", "tall_grass"),
        Same("plant_2", "poppy"),
        Same("plant_3", "dandelion"),
        Same("plant_4", "bluebells"),
        Same("chair", "chair_icon"),
        Same("table", "table_icon"),
        Same("fence", "fence_icon"),
        Same("books", "bookshelf_side"),
        Same("gold", "gold"),
        Same("lamp", "lamp"),
        Same("roof_tiles", "roof_tiles"),
        Same("clay", "clay"),
        Same("crate", "crate"),
        Same("marble", "marble"),
        Same("snow_block", "snow_top"),
    };
    // Wool takes the ids after the 36 blocks above, 36 to 49. An entry added to the table above
    // shifts all of them.
    for (const auto& [name, rgb] : wool) blocks.push_back(Same("wool_" + name, "wool_" + name));

    const std::string dir = BLOCKYARD_ASSETS_DIR;
    if (!atlas.Write(dir + "/textures/atlas.png")) {
        std::fprintf(stderr, "cannot write %s/textures/atlas.png\n", dir.c_str());
        return 1;
    }
    // Binary mode keeps each line end a single byte on every platform, so the file is the same
    // wherever it is made.
    std::ofstream catalogue(dir + "/blocks.txt", std::ios::binary);
    for (const Block& b : blocks) catalogue << CatalogueLine(atlas, b) << "\n";
    // If the file could not be opened, the stream is already in a failed state and the writes
    // above did nothing, so this one test covers that case too.
    if (!catalogue) {
        std::fprintf(stderr, "cannot write %s/blocks.txt\n", dir.c_str());
        return 1;
    }
    // The count includes air.
    std::printf("atlas and catalogue of %zu blocks written\n", blocks.size());
    return 0;
}
