#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// Two routines side by side, one counting scaled time and one unscaled, each resuming every
// 0.1 s of its clock, and a count of the fixed steps.
class Clocks : public Component {
  public:
    std::vector<long> scaled, realtime;
    int fixedSteps = 0;

    void Start() override {
        StartRoutine(Scaled());
        StartRoutine(Realtime());
    }
    void FixedUpdate() override { ++fixedSteps; }

  private:
    Routine Scaled() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            scaled.push_back(Time::frameCount);
        }
    }
    Routine Realtime() {
        for (;;) {
            co_await WaitForSecondsRealtime{0.1f};
            realtime.push_back(Time::frameCount);
        }
    }
};

// Frames of 0.02 s at one time scale, from the first frame of the run (the routines start
// in it, at 0.02 s on both clocks).
struct ScaleCase {
    const char* what;
    float timeScale;
    int frames;
    int fixedSteps;
    std::vector<long> scaledResumes;
    size_t realtimeResumes;
    long lastRealtimeResume;
    double scaledTime;
};

class RealtimeWaitTest : public test::EngineTest,
                         public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RealtimeWaitTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    const ScaleCase& c = GetParam();
    Time::timeScale = c.timeScale;
    auto* clocks = GameObject::Create("clocks")->AddComponent<Clocks>();
    Step(c.frames, 0.02f);
    EXPECT_EQ(clocks->fixedSteps, c.fixedSteps);
    EXPECT_EQ(clocks->scaled, c.scaledResumes);
    // Every 5 frames from frame 6 on, whatever the scale.
    EXPECT_EQ(clocks->realtime.size(), c.realtimeResumes);
    ASSERT_FALSE(clocks->realtime.empty());
    EXPECT_EQ(clocks->realtime.front(), 6);
    EXPECT_EQ(clocks->realtime.back(), c.lastRealtimeResume);
    EXPECT_NEAR(Time::unscaledTime, c.frames * 0.02, 1e-4);
    EXPECT_NEAR(Time::time, c.scaledTime, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, RealtimeWaitTest,
    ::testing::Values(
        // Both clocks agree: 0.1 s is 5 frames.
        ScaleCase{"Normal", 1.0f, 12, 12, {6, 11}, 2, 11, 0.24},
        // Paused for 1.2 s: no fixed step, no scaled wait ends, scaled time stands still.
        ScaleCase{"Paused", 0.0f, 60, 0, {}, 11, 56, 0.0},
        // A hundredth: 20 s of frames are 0.2 s of game time, 10 fixed steps of 0.02 s, and
        // the scaled wait that began at 0.0002 s ends in frame 501, at 0.1002 s.
        ScaleCase{"Crawling", 0.01f, 1000, 10, {501}, 199, 996, 0.2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RealtimeWaitTest, AWaitStartedBeforeAPauseGoesOnThroughIt) {
    auto* clocks = GameObject::Create("clocks")->AddComponent<Clocks>();
    Step(3, 0.02f);
    Time::timeScale = 0.0f;
    Step(20, 0.02f);
    // The realtime one kept its beat (frames 6, 11, 16, 21); the scaled one waits where it was.
    EXPECT_EQ(clocks->realtime, (std::vector<long>{6, 11, 16, 21}));
    EXPECT_TRUE(clocks->scaled.empty());
    EXPECT_NEAR(Time::time, 0.06, 1e-6);
    Time::timeScale = 1.0f;
    // It began at 0.02 s and 0.06 s of it was left: three more frames.
    Step(2, 0.02f);
    EXPECT_TRUE(clocks->scaled.empty());
    Step(1, 0.02f);
    EXPECT_EQ(clocks->scaled, (std::vector<long>{26}));
}

}  // namespace
}  // namespace by
