#pragma once
#include <array>
#include <cstdint>

#include "world/BlockStorage.h"

namespace by {

// The world settings that shape the terrain.
struct TerrainSettings {
    int seed = 0;
    float height_scale = 0.0f;
    float detail_scale = 1.0f;
    int base_y = 0;
    int level_snow = 0;
    int level_grass = 0;
    int level_water = 0;
    bool flat_center = false;
    int flat_center_size = 0;
    int flat_center_height = 0;
};

// Ids of the blocks terrain is made of (0 for a name the catalogue lacks: that layer is air).
struct TerrainBlocks {
    uint8_t snow = 0, sand = 0, grass = 0, dirt_top = 0, dirt = 0, water = 0;
    uint8_t trunk = 0, leaves = 0;
    std::array<uint8_t, 4> plants{};
};

// Fills a chunk's cells with the height-field terrain of its origin: a pure function of the
// settings, the block ids and the origin, so chunks can be thrown away and made again.
class TerrainGenerator {
  public:
    TerrainGenerator(const TerrainSettings& settings, const TerrainBlocks& blocks)
        : settings_(settings), blocks_(blocks) {}

    // Every column of the chunk, z outer and x inner. chunkIndexLength is the length of the
    // chunk's grid index, which decides whether it lies in the flat centre.
    void Generate(BlockStorage& cells, int xOffset, int zOffset, float chunkIndexLength) const;

    // The noise value of the world column (worldX, worldZ).
    float Noise(int worldX, int worldZ) const;

    // One column from its noise value; writes may replace cells of earlier columns (leaves).
    void BuildColumn(BlockStorage& cells, int x, int z, float noise, bool flat) const;

    // A tree on the grass block at (x, y, z): two trunk blocks and a crown of 19 leaves.
    void PlaceTree(BlockStorage& cells, int x, int y, int z) const;

  private:
    // The noise coordinates of a world column's x and z.
    float NoiseX(int worldX) const;
    float NoiseZ(int worldZ) const;

    TerrainSettings settings_;
    TerrainBlocks blocks_;
};

}  // namespace by
