/*
 * Checks how on-screen buttons and keys held together are merged into the static steering values
 * and jump flag of MyInput. The table-driven test presses each button with its own finger and
 * holds the keys, runs one frame, compares the four values exactly, then releases everything and
 * expects rest. Two further tests follow the state over several frames: with a look drag beside a
 * held button, and with mirrored steering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/MyInput.h"
#include "player/SteeringButton.h"
#include "tests/player/ControlsFixture.h"

namespace by {
namespace {

using test::ControlsTest;

// What is held (buttons by finger, keys) and the merged state it must give.
struct MergeCase {
    const char* what;
    std::vector<std::string> buttons;
    std::vector<KeyCode> keys;
    // Positive is right, forward and up; negative is left, backward and down.
    float h, v, upDown;
    bool jump;
};

class MergeTest : public ControlsTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, ButtonsAndKeysMergeIntoOneState) {
    const MergeCase& c = GetParam();
    // Fly mode shows up and down; walking shows jump.
    bool flying = false;
    // A hidden button cannot be pressed, so no case may mix btn_jump with btn_up or btn_down. The
    // R and F key cases name no button; they run in walking mode and still expect an up or down
    // value.
    for (const std::string& b : c.buttons) flying |= b == "btn_up" || b == "btn_down";
    if (flying) {
        input->ToogleFlyMode();
        Step();
    }
    int finger = 0;
    // One finger per button, numbered in list order; the release loop below relies on finger f
    // belonging to buttons[f].
    for (const std::string& b : c.buttons) Press(finger++, b);
    for (KeyCode k : c.keys) Key(k, true);
    Step();
    EXPECT_EQ(MyInput::my_steering_h, c.h);
    EXPECT_EQ(MyInput::my_steering_v, c.v);
    EXPECT_EQ(MyInput::my_steering_up_down, c.upDown);
    EXPECT_EQ(MyInput::jump, c.jump);

    // Letting go of everything returns to rest on the next frame.
    for (int f = 0; f < finger; ++f) Touch(f, TouchPhase::Ended, CentreOf(c.buttons[f]));
    for (KeyCode k : c.keys) Key(k, false);
    Step();
    EXPECT_EQ(MyInput::my_steering_h, 0.0f);
    EXPECT_EQ(MyInput::my_steering_v, 0.0f);
    EXPECT_EQ(MyInput::my_steering_up_down, 0.0f);
    EXPECT_FALSE(MyInput::jump);
}

// Opposite controls held together give a full -1 or 1, not 0: left beats right and down beats up
// for buttons and keys alike, while forward beats backward for buttons and S beats W for keys. A
// key beats a button that pulls the other way.
INSTANTIATE_TEST_SUITE_P(
    Controls, MergeTest,
    ::testing::Values(
        MergeCase{"nothing", {}, {}, 0, 0, 0, false},
        MergeCase{"right button", {"btn_right"}, {}, 1, 0, 0, false},
        MergeCase{"left and right buttons go left", {"btn_right", "btn_left"}, {}, -1, 0, 0, false},
        MergeCase{"forward and backward buttons go forward",
                  {"btn_backward", "btn_forward"},
                  {},
                  0,
                  1,
                  0,
                  false},
        MergeCase{
            "forward and right buttons together", {"btn_forward", "btn_right"}, {}, 1, 1, 0, false},
        MergeCase{"jump button", {"btn_jump"}, {}, 0, 0, 0, true},
        MergeCase{"up and down buttons go down", {"btn_up", "btn_down"}, {}, 0, 0, -1, false},
        MergeCase{"up button", {"btn_up"}, {}, 0, 0, 1, false},
        MergeCase{
            "backward button and W key go forward", {"btn_backward"}, {KeyCode::W}, 0, 1, 0, false},
        MergeCase{"left button and D key go right", {"btn_left"}, {KeyCode::D}, 1, 0, 0, false},
        MergeCase{"W and S keys go backward", {}, {KeyCode::W, KeyCode::S}, 0, -1, 0, false},
        MergeCase{"A and D keys go left", {}, {KeyCode::D, KeyCode::A}, -1, 0, 0, false},
        MergeCase{"R and F keys go down", {}, {KeyCode::R, KeyCode::F}, 0, 0, -1, false},
        MergeCase{"R key", {}, {KeyCode::R}, 0, 0, 1, false},
        MergeCase{"space key", {}, {KeyCode::Space}, 0, 0, 0, true},
        MergeCase{"keys move diagonally", {}, {KeyCode::W, KeyCode::D}, 1, 1, 0, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "W and
        // S keys" becomes W_and_S_keys. The cast keeps isalnum() defined for negative char values.
        std::string s = info.param.what;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ControlsTest, TheFrameStateFollowsTheControlsHeldInThatFrame) {
    // One finger holds forward while another drags on the look area: both count at once.
    Press(0, "btn_forward");
    Touch(1, TouchPhase::Began, {700, 400});
    Step();
    Touch(1, TouchPhase::Moved, {740, 400});
    Step();
    EXPECT_EQ(MyInput::my_steering_v, 1.0f);
    EXPECT_TRUE(Button("btn_forward")->is_pressed);
    // The finger slides off the button: still held until it lifts.
    Touch(0, TouchPhase::Moved, CentreOf("btn_forward") + Vector2{150, 0});
    Step();
    EXPECT_EQ(MyInput::my_steering_v, 1.0f);
    Touch(0, TouchPhase::Ended, CentreOf("btn_forward") + Vector2{150, 0});
    Step();
    EXPECT_EQ(MyInput::my_steering_v, 0.0f);
}

TEST_F(ControlsTest, MirroredSteeringReversesTheSidewaysIntentOfButtonsButNotOfKeys) {
    // The h column is the value expected with the sides mirrored: the left button gives 1 while
    // the A key still gives -1.
    struct Case {
        const char* what;
        const char* button;
        KeyCode key;
        float h;
    } cases[] = {
        {"D key", nullptr, KeyCode::D, 1},
        {"A key", nullptr, KeyCode::A, -1},
        {"left button", "btn_left", KeyCode::None, 1},
        {"right button", "btn_right", KeyCode::None, -1},
    };
    Press(0, "btn_mirror");
    Touch(0, TouchPhase::Ended, CentreOf("btn_mirror"));
    Step();
    ASSERT_EQ(input->side_modifier, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.button) Press(1, c.button);
        if (c.key != KeyCode::None) Key(c.key, true);
        Step();
        EXPECT_EQ(MyInput::my_steering_h, c.h);
        if (c.button) Touch(1, TouchPhase::Ended, CentreOf(c.button));
        if (c.key != KeyCode::None) Key(c.key, false);
        // Back to rest before the next case, so that a held control cannot carry over.
        Step();
    }
    // Forward is not mirrored.
    Key(KeyCode::W, true);
    Step();
    EXPECT_EQ(MyInput::my_steering_v, 1.0f);
}

}  // namespace
}  // namespace by
