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

// One undoable step: its cells in the order they were changed, kept as runs of cells side by
// side along x in one chunk row, four bytes a cell, so a box fill's step of thousands of cells
// is small and quick to write.
class EditStep {
  public:
    size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    void Add(const CellEdit& e) {
        // Mostly the next cell of the last run.
        if (runs_.empty() || !NextOf(runs_.back(), e)) StartRun(e);
        ++runs_.back().count;
        cells_.push_back({e.beforeBlock, e.beforeRot, e.afterBlock, e.afterRot});
    }
    void Reserve(size_t cells) { cells_.reserve(cells_.size() + cells); }
    void Clear();
    // The i-th cell changed.
    CellEdit operator[](size_t i) const;
    // Calls visit(const CellEdit&) for every cell, in order or from the last to the first.
    template <class Visit>
    void ForEach(bool reverse, Visit&& visit) const {
        const size_t n = runs_.size();
        for (size_t r = 0; r < n; ++r) {
            const Run& run = runs_[reverse ? n - 1 - r : r];
            for (uint32_t k = 0; k < run.count; ++k)
                visit(EditOf(run, reverse ? run.count - 1 - k : k));
        }
    }

  private:
    struct Run {
        Vector2 origin;
        int lx = 0, y = 0, lz = 0;  // the run's first cell
        uint32_t first = 0, count = 0;
    };
    struct Cell {
        uint8_t beforeBlock, beforeRot, afterBlock, afterRot;
    };
    CellEdit EditOf(const Run& run, uint32_t k) const;
    static bool NextOf(const Run& run, const CellEdit& e) {
        return run.origin == e.origin && run.y == e.y && run.lz == e.lz &&
               e.lx == run.lx + static_cast<int>(run.count);
    }
    void StartRun(const CellEdit& e);

    std::vector<Run> runs_;
    std::vector<Cell> cells_;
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
    void Add(const CellEdit& edit) {
        if (!recording_) return;
        if (edit.beforeBlock == edit.afterBlock && edit.beforeRot == edit.afterRot) return;
        open_.Add(edit);
    }
    // Room for this many more cells in the open step, so a big one grows once.
    void Reserve(size_t cells) { open_.Reserve(cells); }
    void End();

    bool CanUndo(uint64_t world) const;
    bool CanRedo(uint64_t world) const;
    // The step to undo (its cells, to be written back in reverse order) or to redo; empty when
    // there is none. The step moves to the other side.
    EditStep TakeUndo(uint64_t world);
    EditStep TakeRedo(uint64_t world);
    void Clear();

  private:
    void Forget(uint64_t world);
    // Drops the oldest steps beyond the step and cell limits.
    void Trim();

    std::deque<EditStep> undo_;
    std::vector<EditStep> redo_;
    EditStep open_;
    bool recording_ = false;
    uint64_t world_ = 0;
    size_t maxCells_;
    size_t undoCells_ = 0;  // cells in undo_
};

}  // namespace by
