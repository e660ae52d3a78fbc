/*
 * Checks the named actions, such as Jump, that stand between the game and its keys, pad buttons
 * and triggers. Each case injects a key, steps the engine and reads the action's down, held and up
 * states. An action counts as held while at least one of its keys is, so its edges belong to the
 * group and not to the single key. The last test looks at the binding table itself and needs no
 * engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/ButtonBindings.h"
#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using K = KeyCode;

// One key or pad button pressed alone, and whether it works the action.
struct BindingCase {
    const char* button;
    KeyCode key;
    bool works;
};

class VirtualButtonsTest : public test::EngineTest,
                           public ::testing::WithParamInterface<BindingCase> {
  protected:
    // Relies on the pad keys lying together in KeyCode, from GamepadSouth to GamepadDPadRight.
    static bool IsPad(KeyCode k) { return k >= K::GamepadSouth && k <= K::GamepadDPadRight; }
    // Sends a key in by the device it belongs to; a pad injection ignores keyboard keys, so one
    // call would not do for all.
    void Press(KeyCode k, bool down) {
        if (IsPad(k))
            Input::InjectGamepadButton(k, down);
        else if (k == K::Mouse0 || k == K::Mouse1)
            Input::InjectMouseButton(k == K::Mouse0 ? 0 : 1, down);
        else
            Input::InjectKey(k, down);
    }
};

// Follows a press over three frames: down and held, held without an edge, then up. For a key that
// is not bound, works is false and so every state must stay false throughout.
TEST_P(VirtualButtonsTest, AKeyWorksTheActionsItIsBoundTo) {
    const BindingCase& c = GetParam();
    Press(c.key, true);
    Step();
    EXPECT_EQ(Input::GetButtonDown(c.button), c.works);
    EXPECT_EQ(Input::GetButton(c.button), c.works);
    Step();
    EXPECT_FALSE(Input::GetButtonDown(c.button));
    EXPECT_EQ(Input::GetButton(c.button), c.works);
    Press(c.key, false);
    Step();
    EXPECT_EQ(Input::GetButtonUp(c.button), c.works);
    EXPECT_FALSE(Input::GetButton(c.button));
}

// The false rows matter as much as the true ones: they catch a key that leaks into another action,
// an unknown action and a name in the wrong case. One key may serve several actions, as Escape
// does Menu and Cancel.
INSTANTIATE_TEST_SUITE_P(
    Bindings, VirtualButtonsTest,
    ::testing::Values(
        BindingCase{"Jump", K::Space, true}, BindingCase{"Jump", K::GamepadSouth, true},
        BindingCase{"Jump", K::W, false}, BindingCase{"Fly", K::GamepadNorth, true},
        BindingCase{"Fly", K::Space, false}, BindingCase{"FlyUp", K::R, true},
        BindingCase{"FlyUp", K::GamepadRightShoulder, true}, BindingCase{"FlyDown", K::F, true},
        BindingCase{"FlyDown", K::GamepadLeftShoulder, true},
        BindingCase{"Place", K::GamepadRightTrigger, true},
        BindingCase{"Place", K::Mouse1, false},  // the mouse is the pointer's
        BindingCase{"Break", K::GamepadLeftTrigger, true}, BindingCase{"Break", K::Mouse0, false},
        BindingCase{"Menu", K::Escape, true}, BindingCase{"Menu", K::GamepadStart, true},
        BindingCase{"Menu", K::GamepadBack, false}, BindingCase{"Submit", K::Return, true},
        BindingCase{"Submit", K::KeypadEnter, true}, BindingCase{"Submit", K::GamepadSouth, true},
        BindingCase{"Submit", K::Space, false}, BindingCase{"Cancel", K::Escape, true},
        BindingCase{"Cancel", K::GamepadEast, true}, BindingCase{"Cancel", K::Backspace, false},
        BindingCase{"Crouch", K::LeftControl, false},  // no such action
        BindingCase{"jump", K::Space, false}),         // names are exact
    [](const auto& info) {
        // googletest wants unique case names, so an action and key pair can be listed only once.
        return std::string(info.param.button) + "_" + KeyName(info.param.key);
    });

TEST_F(VirtualButtonsTest, TwoKeysOfOneActionMakeOnePressAndOneRelease) {
    Press(K::Space, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // The pad's jump joins while Space is held: no second press.
    Press(K::GamepadSouth, true);
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // Space goes while the pad still holds it: no release.
    Press(K::Space, false);
    Step();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Press(K::GamepadSouth, false);
    Step();
    // The release edge comes only now, with the last of the two keys.
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    // Handing over within a frame keeps it held without an edge.
    Press(K::Space, true);
    Step();
    Press(K::Space, false);
    Press(K::GamepadSouth, true);
    Step();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

// The key is up again by the time the frame is worked out, yet both edges must be reported, or
// quick taps would be lost at low frame rates.
TEST_F(VirtualButtonsTest, ATapWithinOneFrameIsBothAPressAndARelease) {
    Press(K::GamepadStart, true);
    Press(K::GamepadStart, false);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Menu"));
    EXPECT_TRUE(Input::GetButtonUp("Menu"));
    EXPECT_FALSE(Input::GetButton("Menu"));
}

TEST(ButtonBindingsTest, EveryActionHasKeysAndAppearsOnce) {
    for (const ButtonBinding& b : ButtonBindings()) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(b.keys.empty());
        // Compares addresses, not contents: if a name appeared twice, the lookup could return only
        // one of the two lists and the other entry would fail here.
        EXPECT_EQ(KeysOfButton(b.name), &b.keys);
        for (KeyCode k : b.keys) EXPECT_NE(k, K::None);
    }
    // An unknown action gives null, which callers must tell from a list of keys.
    EXPECT_EQ(KeysOfButton("Unknown"), nullptr);
}

}  // namespace
}  // namespace by
