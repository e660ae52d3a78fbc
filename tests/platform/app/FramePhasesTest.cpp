/*
 * Checks that phase timers add to their phase's count just while measuring is enabled, that Clear
 * empties counts and seconds, and that a run reset switches measuring off.
 */
#include <gtest/gtest.h>

#include "platform/app/FramePhases.h"
#include "platform/app/RunState.h"

namespace by {
namespace {

TEST(FramePhasesTest, TimersCountOnlyWhileMeasuredAndEachFrameStartsAfresh) {
    // Starts from the reset state, whatever earlier tests in the process left enabled.
    RunState::ResetAll();
    { PhaseTimer t(FramePhase::Chunks); }
    EXPECT_EQ(FramePhases::Times(FramePhase::Chunks), 0) << "measured without a trace";
    FramePhases::Enable(true);
    { PhaseTimer t(FramePhase::Chunks); }
    { PhaseTimer t(FramePhase::Chunks); }
    FramePhases::Add(FramePhase::Upload, 0.25);
    EXPECT_EQ(FramePhases::Times(FramePhase::Chunks), 2);
    // A timer may open and close within one clock tick, so zero seconds is a valid result.
    EXPECT_GE(FramePhases::Seconds(FramePhase::Chunks), 0.0);
    EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Upload), 0.25);
    EXPECT_EQ(FramePhases::Times(FramePhase::Draw), 0);
    FramePhases::Clear();
    EXPECT_EQ(FramePhases::Times(FramePhase::Chunks), 0);
    EXPECT_DOUBLE_EQ(FramePhases::Seconds(FramePhase::Upload), 0.0);
    RunState::ResetAll();
    EXPECT_FALSE(FramePhases::enabled());
}

}  // namespace
}  // namespace by
