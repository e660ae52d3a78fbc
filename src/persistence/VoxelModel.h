#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace by {

// One filled cell of a voxel model and the palette entry it is painted with.
struct Voxel {
    uint16_t x = 0, y = 0, z = 0;
    uint16_t colour = 0;
};

struct VoxelColour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const VoxelColour&) const = default;
};

// A voxel model as the readers hand it over, already in the world's axes: y up, x to the
// right and z away from a viewer who faces the model's front (left-handed, as the world).
// Every voxel lies inside the size and names an entry of the palette.
struct VoxelModel {
    int size_x = 0, size_y = 0, size_z = 0;
    std::vector<VoxelColour> palette;
    std::vector<Voxel> voxels;
};

// What the readers accept. A header is checked against these before anything is allocated
// from it, so a file that lies about its sizes costs no more memory than its own bytes.
struct VoxelLimits {
    // Per model of a file: the editors' own limit.
    static constexpr int kMaxModelAxis = 256;
    // The models of one file placed together.
    static constexpr int kMaxSceneAxis = 1024;
    // Voxels of a whole file: a solid 256 x 256 x 256 cube.
    static constexpr size_t kMaxVoxels = size_t{256} * 256 * 256;
    static constexpr size_t kMaxPalette = 65536;
    // Models and scene-graph nodes of one .vox file.
    static constexpr size_t kMaxModels = 65536;
    static constexpr size_t kMaxSceneNodes = 65536;
};

// A reader's answer: the model, or why the file was refused.
struct VoxelReadResult {
    bool ok = false;
    std::string error;
    VoxelModel model;

    static VoxelReadResult Fail(std::string why) {
        VoxelReadResult r;
        r.error = std::move(why);
        return r;
    }
};

}  // namespace by
