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
    if (s >= cells.sizeY()) s = cells.sizeY() - 1;
    int k = s > 0 ? s : 0;

    if (k > settings_.level_snow) {
        cells.SetBlock(x, k, z, blocks_.snow);
    } else if (k < settings_.level_grass) {
        cells.SetBlock(x, k, z, blocks_.sand);
    } else {
        cells.SetBlock(x, k, z, blocks_.grass);
        if (tree) PlaceTree(cells, x, k, z);
        for (int i = 0; i < 4; ++i) {
            if (f > kPlantBands[i].above && f <= kPlantBands[i].upTo) {
                cells.SetBlock(x, k + 1, z, blocks_.plants[i]);
                break;
            }
        }
    }

    if (k > 0) {
        if (cells.GetBlock(x, k, z) == blocks_.grass) cells.SetBlock(x, k, z, blocks_.dirt_top);
        // Dirt from k - 1 down to 1; the bottom cell stays air.
        if (k >= 2 && cells.Contains(x, k - 1, z))
            std::memset(cells.Column(x, z) + 1, blocks_.dirt, static_cast<size_t>(k - 1));
    }

    if (cells.GetBlock(x, k, z) == blocks_.sand) {
        for (int y = k + 1; y < settings_.level_water && y < cells.sizeY(); ++y)
            cells.SetBlock(x, y, z, blocks_.water);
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
