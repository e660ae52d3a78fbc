/*
 * Copies a texture into the row order window systems expect, turning it upside down: with three
 * rows, output row 0 comes from texture row 2.
 */
#include "platform/input/CursorPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Texture.h"

namespace by {

CursorPicture CursorPicture::From(const Texture& t, Vector2 hotSpot) {
    CursorPicture c;
    int w = t.width(), h = t.height();
    if (w <= 0 || h <= 0) return c;
    c.width = w;
    c.height = h;
    size_t row = static_cast<size_t>(w) * 4;
    c.rgba.resize(row * static_cast<size_t>(h));
    // Textures keep the bottom row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(c.rgba.data() + static_cast<size_t>(y) * row,
                    t.pixels().data() + static_cast<size_t>(h - 1 - y) * row, row);
    // Clamping comes after rounding: on a picture 32 wide, 31.6 rounds to 32 and is pulled back to
    // 31.
    c.hotSpot = {std::clamp(static_cast<int>(std::lround(hotSpot.x)), 0, w - 1),
                 std::clamp(static_cast<int>(std::lround(hotSpot.y)), 0, h - 1)};
    return c;
}

}  // namespace by
