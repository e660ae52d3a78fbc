#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"

namespace by {

class Texture;

// A cursor picture as window systems take it: rows from the top, RGBA bytes, and the hot
// spot (the pixel that points) as whole pixels from the top-left corner, kept inside the
// picture.
struct CursorPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
    Vector2Int hotSpot;

    // Empty (width 0) for an empty texture. The hot spot is in the picture's pixels from its
    // top-left, as Input::SetCursor takes it, rounded to the nearest pixel.
    static CursorPicture From(const Texture& picture, Vector2 hotSpot);
};

}  // namespace by
