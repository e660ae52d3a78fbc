#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace by {

// The cells of one chunk: a block id and a rotation per cell, two bytes a cell. Columns are
// contiguous (y runs fastest, then z, then x), which is the order terrain is written and
// meshes are read. Reads outside the box give air; writes outside it are dropped.
class BlockStorage {
  public:
    BlockStorage() = default;
    BlockStorage(int sizeX, int sizeY, int sizeZ);

    int sizeX() const { return sizeX_; }
    int sizeY() const { return sizeY_; }
    int sizeZ() const { return sizeZ_; }

    bool Contains(int x, int y, int z) const {
        return x >= 0 && x < sizeX_ && y >= 0 && y < sizeY_ && z >= 0 && z < sizeZ_;
    }
    size_t Index(int x, int y, int z) const {
        return (static_cast<size_t>(x) * sizeZ_ + z) * sizeY_ + y;
    }

    uint8_t GetBlock(int x, int y, int z) const {
        return Contains(x, y, z) ? ids_[Index(x, y, z)] : 0;
    }
    void SetBlock(int x, int y, int z, int id) {
        if (Contains(x, y, z)) ids_[Index(x, y, z)] = static_cast<uint8_t>(id);
    }
    uint8_t GetRot(int x, int y, int z) const {
        return Contains(x, y, z) ? rots_[Index(x, y, z)] : 0;
    }
    void SetRot(int x, int y, int z, int rot) {
        if (Contains(x, y, z)) rots_[Index(x, y, z)] = static_cast<uint8_t>(rot);
    }
    // One quarter turn further; 4 or more wraps to 0.
    void Rotate(int x, int y, int z) {
        if (!Contains(x, y, z)) return;
        uint8_t& r = rots_[Index(x, y, z)];
        r = static_cast<uint8_t>(r + 1);
        if (r >= 4) r = 0;
    }

    // The ids of one column, y = 0 first; callers stay inside 0 <= y < sizeY.
    const uint8_t* Column(int x, int z) const { return ids_.data() + Index(x, 0, z); }
    uint8_t* Column(int x, int z) { return ids_.data() + Index(x, 0, z); }
    const uint8_t* RotColumn(int x, int z) const { return rots_.data() + Index(x, 0, z); }

    // Heap bytes held for the cells.
    size_t bytes() const { return ids_.capacity() + rots_.capacity(); }

  private:
    int sizeX_ = 0, sizeY_ = 0, sizeZ_ = 0;
    std::vector<uint8_t> ids_;
    std::vector<uint8_t> rots_;
};

}  // namespace by
