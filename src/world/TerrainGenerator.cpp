#include "world/TerrainGenerator.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/PerlinNoise.h"

namespace by {

namespace {

// Plants grow where the height's fraction falls in one of these narrow bands (open below,
// closed above).
struct PlantBand {
    float above, upTo;
};
constexpr PlantBand kPlantBands[4] = {
    {0.055f, 0.06f}, {0.065f, 0.07f}, {0.075f, 0.08f}, {0.085f, 0.09f}};

constexpr float kTreeFraction = 0.005f;

// The crown's positions around the trunk, in the order they are written.
constexpr int kCrown[9][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                              {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

}  // namespace

// Whole-number sums first, then floats, so neighbouring chunks sample one continuous field.
float TerrainGenerator::NoiseX(int worldX) const {
    const float a = static_cast<float>(static_cast<int64_t>(worldX) + settings_.seed);
    return a / settings_.detail_scale;
}

float TerrainGenerator::NoiseZ(int worldZ) const {
    const float b = static_cast<float>(static_cast<int64_t>(settings_.seed) + worldZ);
    return b / settings_.detail_scale;
}

float TerrainGenerator::Noise(int worldX, int worldZ) const {
    return PerlinNoise::Sample(NoiseX(worldX), NoiseZ(worldZ));
}

void TerrainGenerator::Generate(BlockStorage& cells, int xOffset, int zOffset,
                                float chunkIndexLength) const {
    bool flat =
        settings_.flat_center && chunkIndexLength < static_cast<float>(settings_.flat_center_size);
    const int sx = cells.sizeX(), sz = cells.sizeZ();
    if (sx <= 0 || sz <= 0) return;
    // The chunk's noise at once: a grid shares the work of its rows and columns.
    std::vector<float> xs(static_cast<size_t>(sx)), zs(static_cast<size_t>(sz));
    for (int x = 0; x < sx; ++x) xs[static_cast<size_t>(x)] = NoiseX(xOffset + x);
    for (int z = 0; z < sz; ++z) zs[static_cast<size_t>(z)] = NoiseZ(zOffset + z);
    std::vector<float> noise(static_cast<size_t>(sx) * static_cast<size_t>(sz));
    PerlinNoise::SampleGrid(xs.data(), sx, zs.data(), sz, noise.data());
    for (int z = 0; z < sz; ++z) {
        for (int x = 0; x < sx; ++x) {
            BuildColumn(cells, x, z, noise[static_cast<size_t>(z) * sx + x], flat);
        }
    }
}

void TerrainGenerator::BuildColumn(BlockStorage& cells, int x, int z, float noise,
                                   bool flat) const {
    float h = noise * settings_.height_scale;
    int hi = static_cast<int>(std::floor(h));
    float f = h - static_cast<float>(hi);
    bool tree = f > 0.0f && f <= kTreeFraction;
    int s = settings_.base_y + hi;
    if (flat) {
        s = settings_.flat_center_height;
        tree = false;  // the fraction stays, so plants still grow in the flat centre
    }
    const int sy = cells.sizeY();
    if (s >= sy) s = sy - 1;
    const int k = s > 0 ? s : 0;
    const bool grass = k <= settings_.level_snow && k >= settings_.level_grass;
    if (!cells.Contains(x, k, z)) {
        // A column outside the box: only a tree's crown can reach into it.
        if (grass && tree) PlaceTree(cells, x, k, z);
        return;
    }

    // The column's own cells through its pointer: one bounds check and one note of the write
    // for the column instead of one a cell.
    uint8_t* col = cells.Column(x, z);
    if (k > settings_.level_snow) {
        col[k] = blocks_.snow;
    } else if (k < settings_.level_grass) {
        col[k] = blocks_.sand;
    } else {
        col[k] = blocks_.grass;
        if (tree) PlaceTree(cells, x, k, z);
        for (int i = 0; i < 4; ++i) {
            if (f > kPlantBands[i].above && f <= kPlantBands[i].upTo) {
                if (k + 1 < sy) col[k + 1] = blocks_.plants[i];
                break;
            }
        }
    }

    if (k > 0) {
        if (col[k] == blocks_.grass) col[k] = blocks_.dirt_top;
        // Dirt from k - 1 down to 1; the bottom cell stays air.
        if (k >= 2) std::memset(col + 1, blocks_.dirt, static_cast<size_t>(k - 1));
    }

    if (col[k] == blocks_.sand) {
        for (int y = k + 1; y < settings_.level_water && y < sy; ++y) col[y] = blocks_.water;
    }
}

void TerrainGenerator::PlaceTree(BlockStorage& cells, int x, int y, int z) const {
    cells.SetBlock(x, y + 1, z, blocks_.trunk);
    cells.SetBlock(x, y + 2, z, blocks_.trunk);
    for (int layer = 3; layer <= 4; ++layer)
        for (const auto& d : kCrown) cells.SetBlock(x + d[0], y + layer, z + d[1], blocks_.leaves);
    cells.SetBlock(x, y + 5, z, blocks_.leaves);
}

}  // namespace by
