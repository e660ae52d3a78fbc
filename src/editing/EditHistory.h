#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/math/Vector2.h"

namespace by {

// One cell changed by an edit: where, and what it held before and after.
struct CellEdit {
    Vector2 origin;  // the chunk's origin
    int lx = 0, y = 0, lz = 0;
    uint8_t beforeBlock = 0, beforeRot = 0;
    uint8_t afterBlock = 0, afterRot = 0;
};

// The player's edits as undoable steps: one step per add, delete or rotation, one step for a
// whole box fill. A new step drops what could have been redone. Steps belong to one world:
// when the change log they were made in is emptied (a new or loaded world) they are
// forgotten, so an undo never writes into another world.
class EditHistory {
  public:
    static constexpr size_t kMaxSteps = 200;
    // Cells kept over all undo steps (24 bytes each): imported models and box fills are steps
    // of hundreds of thousands of cells, and two hundred of them would hold gigabytes. The
    // oldest steps go first; the newest is kept whatever its size.
    static constexpr size_t kMaxCells = size_t{1} << 22;

    explicit EditHistory(size_t maxCells = kMaxCells) : maxCells_(maxCells) {}

    // Starts a step; cells are added to it until End. An empty step is dropped.
    void Begin(uint64_t world);
    void Add(const CellEdit& edit);
    // Room for this many more cells in the open step, so a big one grows once.
    void Reserve(size_t cells) { open_.reserve(open_.size() + cells); }
    void End();

    bool CanUndo(uint64_t world) const;
    bool CanRedo(uint64_t world) const;
    // The step to undo (its cells, to be written back in reverse order) or to redo; empty when
    // there is none. The step moves to the other side.
    std::vector<CellEdit> TakeUndo(uint64_t world);
    std::vector<CellEdit> TakeRedo(uint64_t world);
    void Clear();

  private:
    void Forget(uint64_t world);
    // Drops the oldest steps beyond the step and cell limits.
    void Trim();

    std::deque<std::vector<CellEdit>> undo_;
    std::vector<std::vector<CellEdit>> redo_;
    std::vector<CellEdit> open_;
    bool recording_ = false;
    uint64_t world_ = 0;
    size_t maxCells_;
    size_t undoCells_ = 0;  // cells in undo_
};

}  // namespace by
