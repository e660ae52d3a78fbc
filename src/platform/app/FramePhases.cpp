/*
 * Keeps two running figures per phase, seconds and entries, in static arrays indexed by the enum's
 * value. Add does not look at the enabled flag; PhaseTimer does, when it is made.
 */
#include "platform/app/FramePhases.h"

#include "platform/app/RunState.h"

namespace by {

namespace {
const RunStateReset kReset{"FramePhases", [] {
                               FramePhases::Enable(false);
                               FramePhases::Clear();
                           }};

size_t Slot(FramePhase phase) {
    return static_cast<size_t>(phase);
}
}  // namespace

void FramePhases::Enable(bool on) {
    enabled_ = on;
}

void FramePhases::Add(FramePhase phase, double seconds) {
    // Count is the arrays' length, so as an index it would be one past the end.
    if (phase == FramePhase::Count) return;
    seconds_[Slot(phase)] += seconds;
    ++times_[Slot(phase)];
}

double FramePhases::Seconds(FramePhase phase) {
    return phase == FramePhase::Count ? 0.0 : seconds_[Slot(phase)];
}

int FramePhases::Times(FramePhase phase) {
    return phase == FramePhase::Count ? 0 : times_[Slot(phase)];
}

void FramePhases::Clear() {
    seconds_.fill(0.0);
    times_.fill(0);
}

}  // namespace by
