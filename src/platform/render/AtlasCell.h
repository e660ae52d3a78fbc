#pragma once

namespace by {

// Texture coordinates stay this far inside their atlas cell so neighbouring cells never bleed
// in.
constexpr float kAtlasInset = 0.0005f;

// The two ends of an atlas cell's span along u or v, pulled in by the inset, for cells
// cellSize wide in texture coordinates. The block mesher writes them and the packed vertex
// stage works them out again with the same operations, so both give the same floats.
constexpr float AtlasLow(float cellSize, int cell) {
    const float start = cellSize * static_cast<float>(cell);
    return start + kAtlasInset;
}
constexpr float AtlasHigh(float cellSize, int cell) {
    const float start = cellSize * static_cast<float>(cell);
    return cellSize + start - kAtlasInset;
}

}  // namespace by
