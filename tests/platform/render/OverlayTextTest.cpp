/*
 * Checks the text of the debug overlay and the frame figures behind it. FrameStats gathers frame
 * times and closes a set of figures about once a second; DebugOverlay::Lines turns such figures,
 * together with lines set by the game, into strings, and TextQuads turns strings into quads to
 * draw. FrameStats also sums up the frames of a whole scene in one line of text. Both classes are
 * used through static calls, so their state is shared, and the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/RunState.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/FrameStats.h"

namespace by {
namespace {

struct FacingCase {
    Vector3 forward;
    const char* text;
};

// The direction need not have length 1. Yaw runs from +Z towards +X and is given from 0 up to 360,
// pitch is positive upward, and the axis named is the nearer of X and Z, whatever the height.
class FacingTest : public ::testing::TestWithParam<FacingCase> {};

TEST_P(FacingTest, NamesTheNearestAxisAndTheAngles) {
    EXPECT_EQ(DebugOverlay::Facing(GetParam().forward), GetParam().text);
}

// Two worked cases: {1, -1, 0.9} has yaw atan2(1, 0.9) = 48 and pitch atan2(-1, 1.345) = -37,
// where 1.345 is the level length; {-0.1, 0, 1} has yaw -5.7, shown as 354.
INSTANTIATE_TEST_SUITE_P(Directions, FacingTest,
                         ::testing::Values(FacingCase{{0, 0, 1}, "+Z (yaw 0, pitch 0)"},
                                           FacingCase{{1, 0, 0}, "+X (yaw 90, pitch 0)"},
                                           FacingCase{{0, 0, -1}, "-Z (yaw 180, pitch 0)"},
                                           FacingCase{{-1, 0, 0}, "-X (yaw 270, pitch 0)"},
                                           FacingCase{{0, 1, 1}, "+Z (yaw 0, pitch 45)"},
                                           FacingCase{{1, -1, 0.9f}, "+X (yaw 48, pitch -37)"},
                                           FacingCase{{-0.1f, 0, 1}, "+Z (yaw 354, pitch 0)"}));

class OverlayLinesTest : public ::testing::Test {
  protected:
    // The tests count on a fresh start: a part of a second left in the frame counter would shift
    // the tick at which the next test's second ends.
    void TearDown() override { RunState::ResetAll(); }
};

TEST_F(OverlayLinesTest, FiguresThenGameLinesInTheOrderFirstSet) {
    FrameFigures f;
    f.fps = 59.94f;
    f.frameMs = 16.68f;
    f.hasCamera = true;
    f.position = {12.34f, 40, -7.06f};
    f.forward = {1, 0, 0};
    f.render.drawCalls = 52;
    f.render.shadowDrawCalls = 20;
    f.render.triangles = 123456;
    f.render.objects = 30;
    f.render.culled = 4;
    DebugOverlay::SetLine("chunk", "0 25");
    DebugOverlay::SetLine("seed", "77");
    // Setting a key again replaces its text but keeps its place, so chunk still comes before seed.
    DebugOverlay::SetLine("chunk", "25 25");
    EXPECT_EQ(DebugOverlay::Lines(f),
              (std::vector<std::string>{"fps 59.9 (16.7 ms)", "position 12.3 40.0 -7.1",
                                        "facing +X (yaw 90, pitch 0)", "chunk 25 25", "seed 77",
                                        "draws 52 (shadow 20), triangles 123456, objects 30, "
                                        "culled 4"}));
    DebugOverlay::RemoveLine("chunk");
    // Without a camera, the position and facing lines give way to a single one, which puts seed at
    // index 2.
    f.hasCamera = false;
    std::vector<std::string> lines = DebugOverlay::Lines(f);
    EXPECT_EQ(lines[1], "no camera");
    EXPECT_EQ(lines[2], "seed 77");
}

TEST_F(OverlayLinesTest, FrameRateIsCountedOverWholeSeconds) {
    // The second is full only with the 60th tick, and Tick returns true just when it closes one
    // and new figures are ready.
    for (int i = 0; i < 59; ++i) EXPECT_FALSE(FrameStats::Tick(1.0f / 60.0f));
    EXPECT_TRUE(FrameStats::Tick(1.0f / 60.0f));
    EXPECT_NEAR(FrameStats::Current().fps, 60.0f, 0.01f);
    EXPECT_NEAR(FrameStats::Current().frameMs, 16.667f, 0.01f);
    // These come to 0.75 s, and the next tick overshoots to 1.25 s. The rate divides by the time
    // that really passed: 4 frames / 1.25 s = 3.2, not 4.
    for (int i = 0; i < 3; ++i) FrameStats::Tick(0.25f);
    EXPECT_TRUE(FrameStats::Tick(0.5f));
    EXPECT_NEAR(FrameStats::Current().fps, 4.0f / 1.25f, 0.01f);
}

TEST_F(OverlayLinesTest, WallClockFramesGiveTheSecondsMedianAndLongest) {
    // Frame times by the wall clock, whatever the game's time step.
    for (double ms : {4.0, 9.0, 5.0, 30.0, 6.0}) FrameStats::AddWallTime(ms / 1000.0);
    // Five ticks of 0.2 s close the second and with it the wall times gathered so far. Sorted they
    // are 4, 5, 6, 9, 30, so the median is 6 while the mean would be 10.8.
    for (int i = 0; i < 4; ++i) FrameStats::Tick(0.2f);
    ASSERT_TRUE(FrameStats::Tick(0.2f));
    const FrameFigures& f = FrameStats::Current();
    EXPECT_FLOAT_EQ(f.medianWallMs, 6.0f);
    EXPECT_FLOAT_EQ(f.longestWallMs, 30.0f);
    EXPECT_GT(f.residentMb, 1.0f) << "a running test holds some memory";
    std::vector<std::string> lines = DebugOverlay::Lines(f);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "frame 6.00 ms median, 30.00 ms longest");
    // Only the start of the line is compared, as the amount of memory differs from run to run.
    EXPECT_EQ(lines[2].rfind("memory ", 0), 0u) << lines[2];
    // The next second starts counting afresh.
    FrameStats::AddWallTime(0.002);
    for (int i = 0; i < 4; ++i) FrameStats::Tick(0.2f);
    ASSERT_TRUE(FrameStats::Tick(0.2f));
    // Had the earlier wall times been kept, this would still be 30.
    EXPECT_FLOAT_EQ(FrameStats::Current().longestWallMs, 2.0f);
}

TEST_F(OverlayLinesTest, ASceneSummaryGivesItsFramesMedianAndLongest) {
    // The first frame is left out of the rest. The others sort to 10, 11, 12, 13, 30 ms, so the
    // median is 12 and 30 / 12 = 2.50. Five frames fit inside the window of 61, which makes both
    // ratios equal. A lone frame has no rest to describe, and no frames give an empty string.
    EXPECT_EQ(FrameStats::SceneSummary("game", {0.200f, 0.010f, 0.030f, 0.012f, 0.011f, 0.013f}),
              "stats: scene game: first frame 200.00 ms, then 5 frames, median 12.00 ms, longest "
              "30.00 ms (2.50 x the median); at most 2.50 x the median of the 61 frames around a "
              "frame");
    EXPECT_EQ(FrameStats::SceneSummary("init", {0.004f}), "stats: scene init: first frame 4.00 ms");
    EXPECT_EQ(FrameStats::SceneSummary("menu", {}), "");
}

// A scene whose frames slowly grow to twice as long (a view that costs more to draw) has its
// longest frame far past the median, but no frame far past those around it; a single hitch
// stands out against both, and one at the very end against the fewer frames before it.
TEST_F(OverlayLinesTest, ASceneSummaryTellsAHitchFromASlowerStretch) {
    struct Case {
        const char* name;
        int hitchAt;  // -1: none
        const char* tail;
    };
    // The frames grow from 10 to 20 ms with a median near 15, so the slow stretch gives 20 / 15 =
    // 1.33. The hitch at the end lasts 40 ms: 2.66 times the overall median, but 2.05 times the
    // 19.5 ms median of the last 31 frames, as no frames follow it to fill the window.
    const Case cases[] = {
        {"slower stretch", -1, "(1.33 x the median); at most 1.03 x the median"},
        {"hitch in the middle", 150, "(2.99 x the median); at most 2.99 x the median"},
        {"hitch at the end", 299, "(2.66 x the median); at most 2.05 x the median"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> frames{0.1f};  // the first frame, told apart
        for (int i = 0; i < 300; ++i)
            frames.push_back(0.010f + 0.010f * static_cast<float>(i) / 299);
        // The + 1 steps over the first frame. The comparison adds 1 when true, so the middle hitch
        // is three times its frame (15 to 45 ms) and the end one twice.
        if (c.hitchAt >= 0) frames[static_cast<size_t>(c.hitchAt) + 1] *= 2.0f + (c.hitchAt == 150);
        const std::string line = FrameStats::SceneSummary("game", frames);
        EXPECT_NE(line.find(c.tail), std::string::npos) << line;
    }
}

TEST_F(OverlayLinesTest, TextSitsOnADarkPanelInTheTopLeftCorner) {
    std::vector<Quad2D> quads = DebugOverlay::TextQuads({"fps 60", "position 1 2 3"}, 720, 2.0f);
    // Stops the test before quads[0] is read from an empty list.
    ASSERT_GT(quads.size(), 10u);
    const Quad2D& panel = quads[0];
    // Corner 1 is the top left one: y grows upward, so the top of a screen 720 high is y = 720.
    // Corner 0 lies below it and corner 2 to its right, which the bounds checks in the loop rely
    // on.
    EXPECT_EQ(panel.corners[1], Vector2(0, 720));
    EXPECT_LT(panel.color.a, 1.0f);
    EXPECT_EQ(panel.texture, nullptr);
    for (size_t i = 1; i < quads.size(); ++i) {
        const Quad2D& g = quads[i];
        EXPECT_EQ(g.color, Color::white());
        // Every glyph stroke lies on the panel, with its corners in the quad order.
        for (const Vector2& c : g.corners) {
            EXPECT_GE(c.x, panel.corners[0].x);
            EXPECT_LE(c.x, panel.corners[2].x);
            EXPECT_GE(c.y, panel.corners[0].y);
            EXPECT_LE(c.y, panel.corners[1].y);
        }
        EXPECT_LT(g.corners[0].y, g.corners[1].y);
        EXPECT_LT(g.corners[1].x, g.corners[2].x);
    }
}

}  // namespace
}  // namespace by
