#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace by {

// The columns (x, z) written since they were last taken: a box of them, empty when x0 > x1.
struct WrittenColumns {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool empty() const { return x0 > x1; }
};

// The cells of one chunk: a block id and a rotation per cell, two bytes a cell, or one while no
// cell is turned (terrain never is: the rotations are only made when a turned block is written).
// Columns are contiguous (y runs fastest, then z, then x), which is the order terrain is written
// and meshes are read. Reads outside the box give air; writes outside it are dropped. The storage
// notes which columns writes changed, so meshes can be brought up to date column by column.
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
        if (Contains(x, y, z)) Write(ids_[Index(x, y, z)], static_cast<uint8_t>(id), x, z);
    }
    uint8_t GetRot(int x, int y, int z) const {
        return Contains(x, y, z) && !rots_.empty() ? rots_[Index(x, y, z)] : 0;
    }
    void SetRot(int x, int y, int z, int rot) {
        if (!Contains(x, y, z) || (rots_.empty() && static_cast<uint8_t>(rot) == 0)) return;
        Write(Rots()[Index(x, y, z)], static_cast<uint8_t>(rot), x, z);
    }
    // Both at once, giving back what the cell held; false, with nothing written, outside the
    // box.
    bool Exchange(int x, int y, int z, uint8_t id, uint8_t rot, uint8_t& oldId, uint8_t& oldRot) {
        if (!Contains(x, y, z)) return false;
        const size_t i = Index(x, y, z);
        oldId = ids_[i];
        oldRot = rots_.empty() ? 0 : rots_[i];
        if (oldId == id && oldRot == rot) return true;
        ids_[i] = id;
        if (rot != oldRot) Rots()[i] = rot;
        Mark(x, z);
        return true;
    }
    // One quarter turn further; 4 or more wraps to 0.
    void Rotate(int x, int y, int z) {
        if (!Contains(x, y, z)) return;
        uint8_t& r = Rots()[Index(x, y, z)];
        Write(r, static_cast<uint8_t>(r + 1 >= 4 ? 0 : r + 1), x, z);
    }

    // The ids of one column, y = 0 first; callers stay inside 0 <= y < sizeY. Writing through
    // the pointer counts as writing the column.
    const uint8_t* Column(int x, int z) const { return ids_.data() + Index(x, 0, z); }
    uint8_t* Column(int x, int z) {
        Mark(x, z);
        return ids_.data() + Index(x, 0, z);
    }
    const uint8_t* RotColumn(int x, int z) const {
        return rots_.empty() ? unturned_.data() : rots_.data() + Index(x, 0, z);
    }

    // The columns whose cells changed since the last call (all of them for a new storage);
    // the record starts again empty.
    WrittenColumns TakeWritten() {
        WrittenColumns w = written_;
        written_ = {};
        return w;
    }

    // The columns written since they were last taken, left in the record.
    WrittenColumns Written() const { return written_; }
    // Whether any columns were written since they were last taken.
    bool HasWritten() const { return !written_.empty(); }
    // Puts columns back into the record, as if written again (a part of them left for later).
    void MarkWritten(const WrittenColumns& w) {
        if (w.empty()) return;
        Mark(w.x0, w.z0);
        Mark(w.x1, w.z1);
    }

    // Heap bytes held for the cells.
    size_t bytes() const { return ids_.capacity() + rots_.capacity() + unturned_.capacity(); }

  private:
    // The rotations, made (all unturned) at the first write that needs them.
    std::vector<uint8_t>& Rots() {
        if (rots_.empty()) {
            rots_.assign(ids_.size(), 0);
            std::vector<uint8_t>().swap(unturned_);
        }
        return rots_;
    }
    void Write(uint8_t& cell, uint8_t value, int x, int z) {
        if (cell == value) return;
        cell = value;
        Mark(x, z);
    }
    void Mark(int x, int z) {
        if (written_.empty()) {
            written_ = {x, z, x, z};
            return;
        }
        written_.x0 = x < written_.x0 ? x : written_.x0;
        written_.x1 = x > written_.x1 ? x : written_.x1;
        written_.z0 = z < written_.z0 ? z : written_.z0;
        written_.z1 = z > written_.z1 ? z : written_.z1;
    }

    int sizeX_ = 0, sizeY_ = 0, sizeZ_ = 0;
    std::vector<uint8_t> ids_;
    std::vector<uint8_t> rots_;      // empty while no cell is turned
    std::vector<uint8_t> unturned_;  // a column of rotations 0, read while rots_ is empty
    WrittenColumns written_;
};

}  // namespace by
