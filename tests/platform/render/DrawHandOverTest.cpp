/*
 * Feeds DrawHandOver the running triangle total after each draw and checks after which draws it
 * asks for the frame to be handed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/DrawHandOver.h"

namespace by {
namespace {

struct HandOverCase {
    const char* name;
    long every;
    long sentBefore;
    std::vector<long> draws;     // triangles of each draw, in order
    std::vector<size_t> handed;  // the draws after which the frame is handed over
};

class DrawHandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(DrawHandOverTest, HandsOverOnceABatchOfTrianglesIsSent) {
    const HandOverCase& c = GetParam();
    DrawHandOver handOver(c.every, c.sentBefore);
    // After takes the total so far, not the size of one draw, so the sum starts from what was sent
    // before.
    long sent = c.sentBefore;
    std::vector<size_t> handed;
    for (size_t i = 0; i < c.draws.size(); ++i) {
        sent += c.draws[i];
        if (handOver.After(sent)) handed.push_back(i);
    }
    EXPECT_EQ(handed, c.handed);
}

// In the first case the total reaches 120 at draw 2 and counting restarts from there. The 20 extra
// triangles are not carried over, or the next hand-over would come at draw 4 instead of 5.
INSTANTIATE_TEST_SUITE_P(
    Draws, DrawHandOverTest,
    ::testing::Values(
        HandOverCase{"SmallDrawsAddUpAndTheCountStartsAgainAfterEach",
                     100,
                     0,
                     {40, 40, 40, 40, 40, 40, 40},
                     {2, 5}},
        HandOverCase{"ADrawOfExactlyTheBatch", 100, 0, {100, 1, 99}, {0, 2}},
        HandOverCase{
            "ADrawLargerThanSeveralBatchesIsHandedOverOnce", 100, 0, {350, 10, 90}, {0, 2}},
        HandOverCase{"WhatWasSentBeforeTheseDrawsDoesNotCount", 100, 5000, {60, 60}, {1}},
        HandOverCase{"ALightFrameIsNeverHandedOverEarly", 100, 0, {30, 30, 30}, {}},
        HandOverCase{"NoBatchSizeNeverHandsOver", 0, 0, {1000, 1000}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace by
