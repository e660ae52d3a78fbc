/*
 * Checks that one button flips the steering pad to the other side of the screen and that the
 * choice outlives the application. A tap changes the side held by the input object, which shows in
 * the pad's x scale, the button positions and the caption. The side reaches the preferences only
 * on a quit, so the restart helper quits before it tears the engine down and reads the file again.
 * The last test writes the preference itself and starts the controls on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/app/Prefs.h"
#include "platform/app/RunState.h"
#include "platform/app/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MyInput.h"
#include "player/SteeringButtonToggleText.h"
#include "tests/player/ControlsFixture.h"
#include "tests/support/WorldScene.h"

namespace by {
namespace {

// The mirror switch and its memory across runs of the application.
class MirrorTest : public test::ControlsTest {
  protected:
    void TapMirror() {
        Press(0, "btn_mirror");
        Touch(0, TouchPhase::Ended, CentreOf("btn_mirror"));
        // The release needs a step of its own to be handled before the caller looks at the result.
        Step();
    }
    // The application quits and starts again with the same data folder.
    void Restart() {
        // The order matters: the quit needs the live engine to store the side, and the preferences
        // must be loaded before BuildControls sets up the new controls from them.
        engine->Quit();
        engine.reset();
        RunState::ResetAll();
        ConfigureRun();
        Prefs::Load();
        engine = std::make_unique<Engine>();
        engine->AddSubsystem(std::make_unique<InputSystem>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
        BuildControls();
    }
    float PadScaleX() const { return Named("pnl_steering")->transform().localScale().x; }
    std::string Caption() const {
        return Named("btn_mirror")->GetComponentInChildren<Text>()->text;
    }
    bool PadOnTheLeft() const { return CentreOf("btn_forward").x < Screen::width * 0.5f; }
};

TEST_F(MirrorTest, TheSwitchMovesThePadToTheOtherSideAndBack) {
    EXPECT_EQ(input->side_modifier, 1);
    EXPECT_TRUE(PadOnTheLeft());
    EXPECT_GT(CentreOf("btn_jump").x, Screen::width * 0.5f);
    EXPECT_EQ(Caption(), "Arrows left");
    TapMirror();
    EXPECT_EQ(input->side_modifier, -1);
    EXPECT_EQ(PadScaleX(), -1.0f);
    EXPECT_FALSE(PadOnTheLeft());
    EXPECT_LT(CentreOf("btn_jump").x, Screen::width * 0.5f);
    // The arrow pointing left now sits at the right of the pad.
    EXPECT_GT(CentreOf("btn_left").x, CentreOf("btn_right").x);
    EXPECT_EQ(Caption(), "Arrows right");
    // Remembered only when the application quits.
    EXPECT_FALSE(Prefs::HasKey("side_steering"));
    // The second tap starts from -1 and must bring back exactly 1, so the switch negates the side
    // rather than setting it.
    TapMirror();
    EXPECT_EQ(input->side_modifier, 1);
    EXPECT_EQ(PadScaleX(), 1.0f);
    EXPECT_TRUE(PadOnTheLeft());
    EXPECT_EQ(Caption(), "Arrows left");
}

TEST_F(MirrorTest, MirroringQuittingAndStartingAgainStartsMirrored) {
    TapMirror();
    Restart();
    EXPECT_TRUE(std::filesystem::exists(Prefs::FilePath()));
    EXPECT_EQ(Prefs::GetInt("side_steering"), -1);
    EXPECT_EQ(input->side_modifier, -1);
    EXPECT_EQ(PadScaleX(), -1.0f);
    EXPECT_FALSE(PadOnTheLeft());
    EXPECT_EQ(Caption(), "Arrows right");
    // The button's own pressed state has to come back too, or the next tap would start from the
    // wrong side.
    EXPECT_TRUE(Named("btn_mirror")->GetComponent<SteeringButtonToggleText>()->is_pressed);
    Key(KeyCode::D, true);
    Step();
    EXPECT_EQ(MyInput::my_steering_h, 1.0f);  // the keys never mirror
    Key(KeyCode::D, false);

    // And back: the next run starts as normal.
    TapMirror();
    Restart();
    EXPECT_EQ(input->side_modifier, 1);
    EXPECT_TRUE(PadOnTheLeft());
    EXPECT_EQ(Caption(), "Arrows left");
}

TEST_F(MirrorTest, TheStoredValueIsTakenAsItIs) {
    struct Case {
        std::optional<int> stored;
        int modifier;
        bool mirrored;
        float hForRightButton;
    } cases[] = {
        {std::nullopt, 1, false, 1},
        {1, 1, false, 1},
        {-1, -1, true, -1},
        {2, 2, false, 2},  // never written by the game; multiplies the buttons' sideways intent
    };
    // Each round builds a fresh engine on one stored value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Clears what the round before left, so that "absent" really means no key.
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("side_steering", *c.stored);
        Prefs::Save();
        // No quit here, unlike in Restart: quitting stores the side in use and would replace the
        // value under test.
        engine.reset();
        RunState::ResetAll();
        ConfigureRun();
        engine = std::make_unique<Engine>();
        engine->AddSubsystem(std::make_unique<InputSystem>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
        BuildControls();
        EXPECT_EQ(input->side_modifier, c.modifier);
        // A stored 2 multiplies the intent but leaves the pad and caption as normal; of these
        // values only -1 mirrors.
        EXPECT_EQ(PadScaleX(), c.mirrored ? -1.0f : 1.0f);
        EXPECT_EQ(Caption(), c.mirrored ? "Arrows right" : "Arrows left");
        Press(1, "btn_right");
        Step();
        // The button's intent of 1 is multiplied by the side: 1 x -1 = -1 when mirrored, 1 x 2 = 2
        // for the odd value.
        EXPECT_EQ(MyInput::my_steering_h, c.hForRightButton);
        Touch(1, TouchPhase::Ended, CentreOf("btn_right"));
        Step();
    }
}

}  // namespace
}  // namespace by
