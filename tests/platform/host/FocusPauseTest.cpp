/*
 * Takes the window's focus away and gives it back through the static Screen::focused, and checks
 * that FocusPause stops game time and lowers the music meanwhile, then restores both values as
 * they were before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Screen.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/Time.h"
#include "platform/host/FocusPause.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

class FocusPauseTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto p = std::make_unique<FocusPause>();
        // The plain pointer is taken before the move, since the engine owns the subsystem
        // afterwards.
        pause = p.get();
        engine->AddSubsystem(std::move(p));
    }
    FocusPause* pause = nullptr;
};

struct Before {
    const char* name;
    float timeScale;  // as a popup left it
};

class FocusPauseCases : public FocusPauseTest, public ::testing::WithParamInterface<Before> {};

TEST_P(FocusPauseCases, StandsStillWhileAwayAndComesBackAsLeft) {
    AudioSettings::musicVolume = 0.8f;
    Time::timeScale = GetParam().timeScale;
    Step(3);
    // A time scale of 0 set by something else must not count as this pause.
    EXPECT_FALSE(pause->paused());
    Screen::focused = false;
    Step();
    EXPECT_TRUE(pause->paused());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(AudioSettings::musicVolume, 0.8f * FocusPause::kDuckedMusic);
    double before = Time::time;
    Step(30);
    EXPECT_EQ(Time::time, before) << "game time stood still";
    Screen::focused = true;
    Step();
    EXPECT_FALSE(pause->paused());
    // Restoring a fixed 1 would fail here for 0.01 and 0, and would set the game running beneath
    // an open popup.
    EXPECT_FLOAT_EQ(Time::timeScale, GetParam().timeScale);
    EXPECT_FLOAT_EQ(AudioSettings::musicVolume, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FocusPauseCases,
                         ::testing::Values(Before{"running", 1.0f}, Before{"underExit", 0.01f},
                                           Before{"underConfirm", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace by
