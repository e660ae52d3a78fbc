/*
 * Drives the on-screen controls with injected touches and checks the flags, textures and drag
 * deltas that result. The tests inject, call Step() and only then look. A finger number stands for
 * one touch that lasts from Began to Ended, possibly over many frames. Static state such as
 * MyInput::jump and TouchArea::instance is read beside the components the fixture built.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "player/SteeringButton.h"
#include "player/SteeringButtonToggle.h"
#include "player/SteeringButtonToggleText.h"
#include "player/TouchArea.h"
#include "tests/player/ControlsFixture.h"

namespace by {
namespace {

using test::ControlsTest;

TEST_F(ControlsTest, AHoldButtonIsPressedWhileItsFingerStaysDownAndShowsThat) {
    SteeringButton* jump = Button("btn_jump");
    Image* picture = jump->gameObject().GetComponent<Image>();
    // If both textures were the same, the comparisons below would pass without the picture ever
    // changing.
    ASSERT_NE(jump->image_pressed, jump->image_released);
    EXPECT_EQ(picture->texture, jump->image_released);
    Press(0, "btn_jump");
    Step(3);
    EXPECT_TRUE(jump->is_pressed);
    EXPECT_EQ(picture->texture, jump->image_pressed);
    Touch(0, TouchPhase::Ended, CentreOf("btn_jump"));
    Step();
    EXPECT_FALSE(jump->is_pressed);
    EXPECT_EQ(picture->texture, jump->image_released);
}

TEST_F(ControlsTest, TheFlyToggleSwapsJumpForUpAndDownAndBack) {
    auto shown = [this](const char* name) { return Named(name)->activeInHierarchy(); };
    auto* toggle = Named("btn_fly")->GetComponent<SteeringButtonToggle>();
    Image* picture = Named("btn_fly")->GetComponent<Image>();
    EXPECT_TRUE(shown("btn_jump"));
    EXPECT_FALSE(shown("btn_up"));
    EXPECT_FALSE(shown("btn_down"));
    EXPECT_EQ(picture->texture, toggle->image_released);
    for (bool flying : {true, false}) {
        SCOPED_TRACE(flying ? "first press" : "second press");
        Press(0, "btn_fly");
        // Began and Ended go in before the same Step(), so the whole tap must be taken within one
        // frame.
        Touch(0, TouchPhase::Ended, CentreOf("btn_fly"));
        Step();
        EXPECT_EQ(input->fly_mode, flying);
        EXPECT_EQ(controller->fly_mode, flying);
        EXPECT_EQ(toggle->is_pressed, flying);
        EXPECT_EQ(picture->texture, flying ? toggle->image_pressed : toggle->image_released);
        EXPECT_EQ(shown("btn_jump"), !flying);
        EXPECT_EQ(shown("btn_up"), flying);
        EXPECT_EQ(shown("btn_down"), flying);
    }
}

TEST_F(ControlsTest, AControlHiddenWhileHeldLetsGo) {
    // Jump held while the other thumb switches to flying, and back.
    Press(0, "btn_jump");
    Step();
    ASSERT_TRUE(MyInput::jump);
    // Finger 0 is still down here. The first tap hides btn_jump under it and the second brings the
    // button back, so a press that outlived the hiding would show up as a held jump.
    Press(1, "btn_fly");
    Touch(1, TouchPhase::Ended, CentreOf("btn_fly"));
    Step();
    Press(1, "btn_fly");
    Touch(1, TouchPhase::Ended, CentreOf("btn_fly"));
    Step();
    EXPECT_FALSE(Button("btn_jump")->is_pressed);
    EXPECT_FALSE(MyInput::jump);

    // Forward held and the view dragged while another panel replaces the running one.
    Press(2, "btn_forward");
    Touch(3, TouchPhase::Began, {700, 500});
    Step();
    Touch(3, TouchPhase::Moved, {730, 500});
    Step();
    // Both must be live before the panel goes, or the zeros checked at the end would prove
    // nothing. The drag delta is 730 - 700 = 30 sideways.
    ASSERT_EQ(MyInput::my_steering_v, 1.0f);
    ASSERT_EQ(TouchArea::instance->delta_pos, Vector2(30, 0));
    panel->SetActive(false);
    // One frame runs with the panel hidden and another after it returns; fingers 2 and 3 never
    // lift, so only the hiding can have released them.
    Step();
    panel->SetActive(true);
    Step();
    EXPECT_FALSE(Button("btn_forward")->is_pressed);
    EXPECT_EQ(MyInput::my_steering_v, 0.0f);
    EXPECT_EQ(TouchArea::instance->delta_pos, Vector2(0, 0));
}

TEST_F(ControlsTest, TheLookAreaHoldsTheLatestDragUntilTheFingerLifts) {
    TouchArea* area = TouchArea::instance;
    ASSERT_NE(area, nullptr);
    Touch(0, TouchPhase::Began, {640, 500});
    Step();
    EXPECT_EQ(area->delta_pos, Vector2(0, 0));
    Touch(0, TouchPhase::Moved, {643, 501});  // the smallest aiming move counts
    Step();
    EXPECT_EQ(area->delta_pos, Vector2(3, 1));
    // The delta is measured from the previous point, not from where the press began: 663 - 643 =
    // 20 and 491 - 501 = -10.
    Touch(0, TouchPhase::Moved, {663, 491});
    Step();
    EXPECT_EQ(area->delta_pos, Vector2(20, -10));
    Step(5);  // resting: the last delta stays
    EXPECT_EQ(area->delta_pos, Vector2(20, -10));
    Touch(0, TouchPhase::Ended, {663, 491});
    Step();
    EXPECT_EQ(area->delta_pos, Vector2(0, 0));
    // A new press starts from rest too.
    area->delta_pos = {5, 5};
    // The leftover delta of {5, 5} has to be cleared by the press itself, without a move.
    Touch(1, TouchPhase::Began, {640, 500});
    Step();
    EXPECT_EQ(area->delta_pos, Vector2(0, 0));
}

TEST_F(ControlsTest, TheLookAreaLiesBehindEveryOtherControlOfThePanel) {
    EXPECT_EQ(Named("look_area")->transform().GetSiblingIndex(), 0);
    // A press on a button never reaches the look area, anywhere else it does.
    Touch(0, TouchPhase::Began, CentreOf("btn_left"));
    Step();
    Touch(0, TouchPhase::Moved, CentreOf("btn_left") + Vector2{10, 0});
    Step();
    EXPECT_EQ(TouchArea::instance->delta_pos, Vector2(0, 0));
    EXPECT_TRUE(Button("btn_left")->is_pressed);
}

TEST_F(ControlsTest, TogglesStartInTheLookOfTheirPresetState) {
    GameObject* holder = GameObject::Create("extra", &panel->transform());
    auto* toggle = holder->AddComponent<SteeringButtonToggle>();
    Image* img = UiBuilder::MakeImage(&panel->transform(), "pic", Place::Fill(), nullptr);
    auto* pictured = img->gameObject().AddComponent<SteeringButtonToggle>();
    // State and textures are set before the first frame, and the image was made with no texture,
    // so what it shows after Step() comes from the toggle.
    pictured->is_pressed = true;
    pictured->image_pressed = Button("btn_left")->image_pressed;
    pictured->image_released = Button("btn_left")->image_released;
    by::Button* labelled = UiBuilder::MakeButton(&panel->transform(), "lbl", Place::Fill(), "?");
    auto* captioned = labelled->gameObject().AddComponent<SteeringButtonToggleText>();
    captioned->is_pressed = true;
    captioned->text_pressed = "on";
    captioned->text_released = "off";
    Step();
    EXPECT_EQ(toggle->image, nullptr);  // nothing to show on: no harm
    EXPECT_EQ(img->texture, pictured->image_pressed);
    Text* caption = labelled->gameObject().GetComponentInChildren<Text>();
    EXPECT_EQ(caption->text, "on");
    // Swap() is called directly and the caption compared with no frame in between, so the text has
    // to change within the call.
    captioned->Swap();
    EXPECT_FALSE(captioned->is_pressed);
    EXPECT_EQ(caption->text, "off");
    captioned->Swap();
    EXPECT_EQ(caption->text, "on");
}

}  // namespace
}  // namespace by
