/*
 * Checks that the shadows setting, the light and the button's caption stay in agreement. One group
 * builds a small scene with a light, a toggle and Options, then compares them after the start and
 * after each toggle. The last test presses the real switch in the game scene and reloads that
 * scene to see that the stored choice is applied again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app/Prefs.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/SteeringButtonToggleText.h"
#include "tests/ui/GameUiTest.h"
#include "ui/Options.h"

namespace by {
namespace {

using test::GameUiTest;
using test::UiEngineTest;

// A light in its scene setting and a shadows button built in its shadows-on look.
class OptionsTest : public UiEngineTest {
  protected:
    // A test that needs a stored value must write it before calling this, because the start that
    // reads it has already run when this returns. The light and the button are linked to Options
    // before construction ends, so they are in place for that start.
    void Build(LightShadows sceneShadows) {
        engine->BeginConstruction();
        light = GameObject::Create("Sun")->AddComponent<Light>();
        light->shadows = sceneShadows;
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
        Button* b = UiBuilder::MakeButton(&canvas->transform(), "btn_shadows",
                                          Place::At({0.5f, 0.5f}, {}, {300, 72}), "?");
        toggle = b->gameObject().AddComponent<SteeringButtonToggleText>();
        toggle->is_pressed = true;
        toggle->text_pressed = "on";
        toggle->text_released = "off";
        options = canvas->AddComponent<Options>();
        options->light = light;
        options->button_lights = &b->gameObject();
        engine->EndConstruction();
        Step();
    }
    // A toggle without a text gives an empty caption, so the comparison fails instead of reading
    // through a null pointer.
    std::string Caption() const { return toggle->text ? toggle->text->text : ""; }

    Light* light = nullptr;
    SteeringButtonToggleText* toggle = nullptr;
    Options* options = nullptr;
};

// One stored value and the look it should lead to; an empty optional means that the key is not
// written at all.
struct StoredCase {
    const char* what;
    std::optional<int> stored;
    LightShadows light;
    const char* caption;
};

class StoredShadowsTest : public OptionsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredShadowsTest, TheStartAppliesTheStoredChoice) {
    const StoredCase& c = GetParam();
    if (c.stored) Prefs::SetInt("shadows", *c.stored);
    // The scene's light is Soft in every case, so None or Hard shows that the start changed it,
    // and Soft that it was left alone.
    Build(LightShadows::Soft);
    EXPECT_EQ(light->shadows, c.light);
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_EQ(toggle->is_pressed, std::string(c.caption) == "on");
    // Starting writes nothing.
    EXPECT_EQ(Prefs::HasKey("shadows"), c.stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredShadowsTest,
    ::testing::Values(StoredCase{"absent", std::nullopt, LightShadows::None, "off"},
                      StoredCase{"none", 0, LightShadows::None, "off"},
                      StoredCase{"hard", 1, LightShadows::Hard, "on"},
                      // Not a value the switch writes: light and button keep the scene's look.
                      StoredCase{"other", 2, LightShadows::Soft, "on"},
                      StoredCase{"negative", -1, LightShadows::Soft, "on"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.what; });

// Soft counts as on, so the first toggle goes to None and not to Hard; after that the light moves
// between None and Hard.
TEST_F(OptionsTest, TogglingSwitchesBetweenNoneAndHardAndStoresIt) {
    struct Turn {
        LightShadows from, to;
        int stored;
    } turns[] = {
        {LightShadows::Soft, LightShadows::None, 0},
        {LightShadows::None, LightShadows::Hard, 1},
        {LightShadows::Hard, LightShadows::None, 0},
    };
    Build(LightShadows::Soft);
    for (const Turn& s : turns) {
        light->shadows = s.from;
        options->ToggleShadows();
        EXPECT_EQ(light->shadows, s.to);
        // The fallback of -5 is not a value in the table, so a missing write cannot pass for a
        // stored 0.
        EXPECT_EQ(Prefs::GetInt("shadows", -5), s.stored);
    }
}

// The switch on the title of the shipped scene, pressed with the mouse: its caption, the
// light and the stored value go together, and the next run starts with the choice.
TEST_F(GameUiTest, TheTitlesShadowsSwitchTurnsTheSunsShadowsOnAndOff) {
    Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    auto* sw = GameObject::Find("btn_shadows")->GetComponent<SteeringButtonToggleText>();
    ASSERT_NE(sw, nullptr);
    Step();
    EXPECT_EQ(sun->shadows, LightShadows::None);
    EXPECT_EQ(sw->text->text, "Shadows: off");
    // The last press leaves shadows on, which differs from the state the title opened with, so the
    // reload below has a real choice to restore.
    for (bool on : {true, false, true}) {
        Click("btn_shadows");
        EXPECT_EQ(sun->shadows, on ? LightShadows::Hard : LightShadows::None);
        EXPECT_EQ(sw->text->text, on ? "Shadows: on" : "Shadows: off");
        EXPECT_EQ(Prefs::GetInt("shadows"), on ? 1 : 0);
    }
    engine->LoadSceneNow("game");
    Step();
    EXPECT_EQ(Light::main()->shadows, LightShadows::Hard);
    EXPECT_EQ(GameObject::Find("btn_shadows")->GetComponent<SteeringButtonToggleText>()->text->text,
              "Shadows: on");
}

}  // namespace
}  // namespace by
