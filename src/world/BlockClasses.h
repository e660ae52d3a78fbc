#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace by {

// How a cell's block is drawn.
enum class DrawKind : uint8_t {
    Nothing,    // air
    Water,      // a surface in the water mesh
    Plant,      // crossed quads in the plant mesh
    Cube,       // six faces, hidden ones left out, turned by the rotation
    ClearCube,  // leaves and windows: all six faces, never turned
    Shaped,     // a template mesh in its collision cube
};

// The block classes of a catalogue, as tables indexed by block id.
struct BlockClasses {
    std::array<DrawKind, 256> kind{};
    // Blocks that leave the faces of neighbouring cubes visible.
    std::array<bool, 256> open{};
    // Position in the shaped set (chair, table, fence, books), -1 for other blocks.
    std::array<int8_t, 256> shapedIndex{};
    std::array<uint8_t, 4> plants{};
    uint8_t water = 0;

    static constexpr const char* kShapedNames[4] = {"chair", "table", "fence", "books"};

    bool operator==(const BlockClasses&) const = default;

    // water, leaves and window are the chunk's own ids; the other names are looked up.
    // Id 0 is air whatever the catalogue holds, so a missing name never draws empty cells.
    static BlockClasses Build(uint8_t water, uint8_t leaves, uint8_t window,
                              const std::function<uint8_t(const std::string&)>& lookup);
};

}  // namespace by
