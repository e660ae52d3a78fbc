/*
 * Keeps undo and redo steps for one world at a time. A step holds its cells in one flat array,
 * with runs along x carrying the shared origin, y and z. Begin opens a step and End files it;
 * TakeUndo and TakeRedo move a step to the other stack and return a copy for the caller to apply.
 */
#include "editing/EditHistory.h"

namespace by {

void EditStep::StartRun(const CellEdit& e) {
    Run run;
    run.origin = e.origin;
    run.lx = e.lx, run.y = e.y, run.lz = e.lz;
    run.first = static_cast<uint32_t>(cells_.size());
    runs_.push_back(run);
}

void EditStep::Clear() {
    runs_.clear();
    cells_.clear();
}

CellEdit EditStep::EditOf(const Run& run, uint32_t k) const {
    const Cell& c = cells_[run.first + k];
    return {run.origin,    run.lx + static_cast<int>(k),
            run.y,         run.lz,
            c.beforeBlock, c.beforeRot,
            c.afterBlock,  c.afterRot};
}

CellEdit EditStep::operator[](size_t i) const {
    // The last run that begins at or before the cell.
    size_t lo = 0, hi = runs_.size();
    // Needs at least one run. With runs starting at 0, 5 and 9, cell 6 settles on the second run
    // and becomes its offset 1.
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        (runs_[mid].first <= i ? lo : hi) = mid;
    }
    const Run& run = runs_[lo];
    return EditOf(run, static_cast<uint32_t>(i - run.first));
}

void EditHistory::Forget(uint64_t world) {
    if (world == world_) return;
    undo_.clear();
    redo_.clear();
    undoCells_ = 0;
    world_ = world;
}

void EditHistory::Trim() {
    // The cell limit spares the newest step, so even an oversized fill can be undone.
    while (undo_.size() > kMaxSteps || (undoCells_ > maxCells_ && undo_.size() > 1)) {
        undoCells_ -= undo_.front().size();
        undo_.pop_front();
    }
}

void EditHistory::Begin(uint64_t world) {
    Forget(world);
    open_.Clear();
    recording_ = true;
}

void EditHistory::End() {
    if (!recording_) return;
    recording_ = false;
    // A step that changed nothing is dropped here, which leaves the redo steps intact.
    if (open_.empty()) return;
    undoCells_ += open_.size();
    undo_.push_back(std::move(open_));
    open_ = EditStep();
    // A new edit makes the undone steps stale, since they were recorded over other contents.
    redo_.clear();
    Trim();
}

bool EditHistory::CanUndo(uint64_t world) const {
    return world == world_ && !undo_.empty();
}

bool EditHistory::CanRedo(uint64_t world) const {
    return world == world_ && !redo_.empty();
}

EditStep EditHistory::TakeUndo(uint64_t world) {
    Forget(world);
    if (undo_.empty()) return {};
    EditStep step = std::move(undo_.back());
    undo_.pop_back();
    // undoCells_ counts the undo stack alone, so the step's cells leave the total here and return
    // in TakeRedo.
    undoCells_ -= step.size();
    redo_.push_back(step);
    return step;
}

EditStep EditHistory::TakeRedo(uint64_t world) {
    Forget(world);
    if (redo_.empty()) return {};
    EditStep step = std::move(redo_.back());
    redo_.pop_back();
    undoCells_ += step.size();
    undo_.push_back(step);
    Trim();
    return step;
}

void EditHistory::Clear() {
    undoCells_ = 0;
    undo_.clear();
    redo_.clear();
    open_.Clear();
    recording_ = false;
}

}  // namespace by
