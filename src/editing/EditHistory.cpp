#include "editing/EditHistory.h"

namespace by {

void EditHistory::Forget(uint64_t world) {
    if (world == world_) return;
    undo_.clear();
    redo_.clear();
    undoCells_ = 0;
    world_ = world;
}

void EditHistory::Trim() {
    while (undo_.size() > kMaxSteps || (undoCells_ > maxCells_ && undo_.size() > 1)) {
        undoCells_ -= undo_.front().size();
        undo_.pop_front();
    }
}

void EditHistory::Begin(uint64_t world) {
    Forget(world);
    open_.clear();
    recording_ = true;
}

void EditHistory::Add(const CellEdit& edit) {
    if (!recording_) return;
    if (edit.beforeBlock == edit.afterBlock && edit.beforeRot == edit.afterRot) return;
    open_.push_back(edit);
}

void EditHistory::End() {
    if (!recording_) return;
    recording_ = false;
    if (open_.empty()) return;
    undoCells_ += open_.size();
    undo_.push_back(std::move(open_));
    open_.clear();
    redo_.clear();
    Trim();
}

bool EditHistory::CanUndo(uint64_t world) const {
    return world == world_ && !undo_.empty();
}

bool EditHistory::CanRedo(uint64_t world) const {
    return world == world_ && !redo_.empty();
}

std::vector<CellEdit> EditHistory::TakeUndo(uint64_t world) {
    Forget(world);
    if (undo_.empty()) return {};
    std::vector<CellEdit> step = std::move(undo_.back());
    undo_.pop_back();
    undoCells_ -= step.size();
    redo_.push_back(step);
    return step;
}

std::vector<CellEdit> EditHistory::TakeRedo(uint64_t world) {
    Forget(world);
    if (redo_.empty()) return {};
    std::vector<CellEdit> step = std::move(redo_.back());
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
    open_.clear();
    recording_ = false;
}

}  // namespace by
