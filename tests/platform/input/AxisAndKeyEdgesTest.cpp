/*
 * Feeds made-up key, button and focus events to Input, steps the engine by a fixed time and reads
 * back axes and key states. Injected events are seen by the queries after the next step, so each
 * check follows a Step. The axis tests follow a value that ramps over frames; the key tests follow
 * the edges, which last a single frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

constexpr float kDt = 1.0f / 60.0f;  // with the default ramp of 3 a second: 0.05 a frame

// A stretch of frames: keys pressed and released before it, and the axes after it.
struct Stretch {
    // Keys stay held over later stretches until one of them lists the key for release.
    std::vector<KeyCode> press;
    std::vector<KeyCode> release;
    int frames;
    // The smoothed values expected after the last frame of the stretch, not for each frame within
    // it.
    float horizontal;
    float vertical;
};

struct AxisCase {
    const char* name;
    std::vector<Stretch> stretches;
};

class AxisSmoothingTest : public test::EngineTest,
                          public ::testing::WithParamInterface<AxisCase> {};

// The stretches build on each other: axis values and held keys carry over, so an early mistake
// shows in later stretches too. The stretch number in the message tells where it began.
TEST_P(AxisSmoothingTest, FollowsKeysOverFrames) {
    int stretch = 0;
    for (const Stretch& s : GetParam().stretches) {
        for (KeyCode k : s.press) Input::InjectKey(k, true);
        for (KeyCode k : s.release) Input::InjectKey(k, false);
        Step(s.frames, kDt);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.horizontal, 1e-4f) << "stretch " << stretch;
        EXPECT_NEAR(Input::GetAxis("Vertical"), s.vertical, 1e-4f) << "stretch " << stretch;
        ++stretch;
    }
}

using K = KeyCode;
// At 0.05 a frame, D held for 10 frames gives 0.5. Reversing drops that to 0 before the step, so
// one frame of A gives -0.05 and not 0.45. Opposite keys held together aim for 0 without the drop:
// 0.3 falls to 0.2 in two frames. Values stop at their target, so 40 frames give 1 and not 2.
INSTANTIATE_TEST_SUITE_P(
    Axes, AxisSmoothingTest,
    ::testing::Values(
        AxisCase{"RampsTowardThePressedSideAndStopsAtOne",
                 {{{K::D}, {}, 1, 0.05f, 0}, {{}, {}, 9, 0.5f, 0}, {{}, {}, 30, 1.0f, 0}}},
        AxisCase{"FallsBackToZeroWhenReleased",
                 {{{K::D}, {}, 30, 1.0f, 0}, {{}, {K::D}, 10, 0.5f, 0}, {{}, {}, 15, 0, 0}}},
        AxisCase{
            "SnapsThroughZeroWhenReversed",
            {{{K::D}, {}, 10, 0.5f, 0}, {{K::A}, {K::D}, 1, -0.05f, 0}, {{}, {}, 9, -0.5f, 0}}},
        AxisCase{"ArrowsAndLettersShareTheAxes",
                 {{{K::RightArrow, K::UpArrow}, {}, 4, 0.2f, 0.2f},
                  {{K::LeftArrow}, {K::RightArrow}, 2, -0.1f, 0.3f},
                  {{K::S}, {K::UpArrow}, 1, -0.15f, -0.05f}}},
        AxisCase{"OppositeKeysHeldTogetherCancel",
                 {{{K::W}, {}, 6, 0, 0.3f}, {{K::S}, {}, 2, 0, 0.2f}, {{}, {}, 10, 0, 0}}},
        AxisCase{"WAndSDriveOnlyTheVerticalAxis",
                 {{{K::S}, {}, 10, 0, -0.5f}, {{}, {K::S}, 1, 0, -0.45f}}}),
    [](const auto& info) { return info.param.name; });

// Declared with TEST_F on the parameterised fixture, so it runs once and has no parameter;
// GetParam must not be called here.
TEST_F(AxisSmoothingTest, RawAxisJumpsAtOnceAndUnknownAxesAreZero) {
    Input::InjectKey(KeyCode::A, true);
    Step(1, kDt);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
}

using KeyEdgesTest = test::EngineTest;

// Every key that the game's controls and shortcuts use.
std::vector<KeyCode> KeysThePartsUse() {
    std::vector<KeyCode> keys;
    // Relies on the letters having consecutive values in KeyCode; the digit and function key loops
    // below rely on the same.
    for (int k = static_cast<int>(K::A); k <= static_cast<int>(K::Z); ++k)
        keys.push_back(static_cast<KeyCode>(k));
    for (int k = static_cast<int>(K::Alpha1); k <= static_cast<int>(K::Alpha6); ++k)
        keys.push_back(static_cast<KeyCode>(k));
    for (int k = static_cast<int>(K::F1); k <= static_cast<int>(K::F12); ++k)
        keys.push_back(static_cast<KeyCode>(k));
    keys.insert(keys.end(), {K::Keypad0, K::Keypad2, K::Keypad4, K::Keypad6, K::Keypad8, K::PageUp,
                             K::PageDown, K::Backspace, K::RightShift, K::Space, K::Escape});
    return keys;
}

// Each key is taken through idle, pressed, held, released and idle again. The last frame leaves no
// key down, so the next key starts from a clean state.
TEST_F(KeyEdgesTest, DownHeldAndUpEachLastOneFrame) {
    for (KeyCode k : KeysThePartsUse()) {
        SCOPED_TRACE(KeyName(k));
        Input::InjectKey(k, true);
        Step(1, kDt);
        EXPECT_TRUE(Input::GetKeyDown(k));
        EXPECT_TRUE(Input::GetKey(k));
        EXPECT_FALSE(Input::GetKeyUp(k));
        Step(1, kDt);
        EXPECT_FALSE(Input::GetKeyDown(k));
        EXPECT_TRUE(Input::GetKey(k));
        // A repeated down while held is no new press.
        Input::InjectKey(k, true);
        Step(1, kDt);
        EXPECT_FALSE(Input::GetKeyDown(k));
        Input::InjectKey(k, false);
        Step(1, kDt);
        EXPECT_TRUE(Input::GetKeyUp(k));
        EXPECT_FALSE(Input::GetKey(k));
        Step(1, kDt);
        EXPECT_FALSE(Input::GetKeyUp(k));
        EXPECT_FALSE(Input::anyKeyDown());
    }
}

// The key is already up when the frame begins, so a look at its current state alone would miss the
// tap. Both edges must be kept until the step, while GetKey reports false.
TEST_F(KeyEdgesTest, PressAndReleaseWithinOneFrameShowBothEdges) {
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    Step(1, kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(KeyEdgesTest, LosingFocusReleasesHeldKeysAndButtons) {
    Input::InjectKey(KeyCode::W, true);
    Input::InjectMouseButton(0, true);
    Step(3, kDt);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    // No release is injected for the key or the button: losing focus must produce their up edges
    // by itself.
    Input::InjectFocusLost();
    Step(1, kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The axis no longer has a key to follow and falls back.
    EXPECT_LT(Input::GetAxis("Vertical"), 0.15f);
}

}  // namespace
}  // namespace by
