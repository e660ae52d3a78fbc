/*
 * Presses ArcadeInput's buttons by setting is_pressed, steps frames of fixed length and reads back
 * h (left and right) and v (up and down). A held button moves its value toward 1 or -1 at 10 per
 * second; after release it returns to 0 at 1 per second. SetUp has to wire the four buttons first,
 * because the tests write straight through those pointers.
 */
#include <gtest/gtest.h>

#include "arcade/ArcadeInput.h"
#include "arcade/SteeringWheel.h"
#include "platform/core/GameObject.h"
#include "player/SteeringButton.h"
#include "tests/support/ArcadeFixture.h"

namespace by::test {
namespace {

// ArcadeInput with its four buttons, pressed by hand.
class InputRampTest : public ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        GameObject* go = GameObject::Create("input");
        input = go->AddComponent<ArcadeInput>();
        // Walks the addresses of the pointer fields, so assigning through b fills input itself and
        // not copies.
        for (SteeringButton** b :
             {&input->btn_left, &input->btn_right, &input->btn_up, &input->btn_down})
            *b = GameObject::Create("button")->AddComponent<SteeringButton>();
        Step();
    }
    static constexpr float kDt = 1.0f / 60.0f;
    ArcadeInput* input = nullptr;
};

TEST_F(InputRampTest, AHeldButtonRampsToFullInATenthAndBackToZeroInASecond) {
    input->btn_right->is_pressed = true;
    Step(1, kDt);
    EXPECT_FLOAT_EQ(input->h, 10 * kDt);
    // Each frame adds 1/6, so the first frame and these five reach 1.
    Step(5, kDt);
    EXPECT_NEAR(input->h, 1.0f, 1e-5f);  // may pass 1 by a rounding for one frame
    Step(1, kDt);
    EXPECT_EQ(input->h, 1.0f);
    input->btn_right->is_pressed = false;
    // The return loses 1/60 a frame: 30 frames lead to 0.5, 60 to about 0, and one more absorbs
    // the rounding.
    Step(30, kDt);
    EXPECT_NEAR(input->h, 0.5f, 1e-4f);
    Step(30, kDt);
    EXPECT_NEAR(input->h, 0.0f, 1e-4f);
    Step(1, kDt);
    EXPECT_EQ(input->h, 0.0f);
}

TEST_F(InputRampTest, FromFullReverseTheReturnStopsAtZeroWithoutPassingIt) {
    input->btn_down->is_pressed = true;
    Step(10, kDt);
    ASSERT_EQ(input->v, -1.0f);
    input->btn_down->is_pressed = false;
    float last = input->v;
    // The return takes 60 frames; the other ten show that the value rests at zero.
    for (int i = 0; i < 70; ++i) {
        Step(1, kDt);
        EXPECT_LE(input->v, 0.0f);
        EXPECT_GE(input->v, last);
        last = input->v;
    }
    EXPECT_EQ(input->v, 0.0f);
}

TEST_F(InputRampTest, WithBothButtonsOfAPairHeldRightAndForwardWin) {
    input->btn_left->is_pressed = input->btn_right->is_pressed = true;
    input->btn_up->is_pressed = input->btn_down->is_pressed = true;
    Step(10, kDt);
    EXPECT_EQ(input->h, 1.0f);
    EXPECT_EQ(input->v, 1.0f);
}

TEST_F(InputRampTest, APairWithAMissingButtonLeavesItsValueAlone) {
    input->h = 0.3f;
    // One null pointer is enough to skip the pair, though the right button is held.
    input->btn_left = nullptr;
    input->btn_right->is_pressed = true;
    input->btn_up->is_pressed = true;
    Step(1, kDt);
    EXPECT_EQ(input->h, 0.3f);
    EXPECT_FLOAT_EQ(input->v, 10 * kDt);
}

TEST_F(InputRampTest, TheWheelSteersOppositeToItsTurnAndTheButtonsStillGiveThrottle) {
    auto* wheel = GameObject::Create("wheel")->AddComponent<SteeringWheel>();
    input->wheel = wheel;
    input->use_buttons = false;
    input->use_wheel = true;
    wheel->lerp_angle = 0.5f;  // a counter-clockwise half turn
    input->btn_up->is_pressed = true;
    input->btn_right->is_pressed = true;  // not read in wheel mode
    // Counts as held, so the wheel does not begin its own return and change the angle.
    wheel->released = false;
    wheel->total_angle = 180.0f;
    Step(1, kDt);
    EXPECT_FLOAT_EQ(input->h, -0.5f);
    EXPECT_FLOAT_EQ(input->v, 10 * kDt);
    // With neither mode the values stay.
    input->use_wheel = false;
    Step(5, kDt);
    EXPECT_FLOAT_EQ(input->h, -0.5f);
    EXPECT_FLOAT_EQ(input->v, 10 * kDt);
}

}  // namespace
}  // namespace by::test
