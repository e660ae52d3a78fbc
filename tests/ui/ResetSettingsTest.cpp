/*
 * Checks that resetting the settings restores the switches and that the old values do not return
 * at quit. Each test first changes the settings through the buttons, then resets either in place
 * or with a restart into the start-up scene, and reads the stored keys only after the engine has
 * quit.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "player/MyInput.h"
#include "tests/ui/GameUiTest.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by {
namespace {

using test::GameUiTest;

// A player who mirrored the arrows and switched shadows on, then back at the title.
class ResetSettingsTest : public GameUiTest {
  protected:
    void ChangeEverything() {
        Click("btn_new_world");
        Click("btn_mirror");
        Click("btn_title");
        // The button is a toggle, so pressing it while shadows are already on would switch them
        // off.
        if (Light::main()->shadows == LightShadows::None) Click("btn_shadows");
        ASSERT_EQ(MyInput::instance->side_modifier, -1);
        ASSERT_NE(Light::main()->shadows, LightShadows::None);
    }
    static std::string Caption(const std::string& name) {
        return FindAny(name)->GetComponentInChildren<Text>(true)->text;
    }
};

TEST_F(ResetSettingsTest, TheSwitchesShowTheDefaultsAndQuitWritesNoOldValueBack) {
    ChangeEverything();
    Click("btn_reset");
    Click("btn_reset_yes");
    EXPECT_EQ(Light::main()->shadows, LightShadows::None);
    EXPECT_EQ(Caption("btn_shadows"), "Shadows: off");
    EXPECT_EQ(MyInput::instance->side_modifier, 1);
    GameObject* label = GameObject::Find("message(Clone)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Settings reset");
    // Quitting comes before the stored values are read, because a setting kept in memory could be
    // written back at that moment.
    engine->Quit();
    Prefs::Reset();
    EXPECT_NE(Prefs::GetInt("side_steering", 1), -1) << "the mirror came back at quit";
    EXPECT_FALSE(Prefs::HasKey("shadows"));
}

TEST_F(ResetSettingsTest, ResetAndRestartOpensInitWithNothingOfTheOldSettings) {
    // The restart is offered where the start-up scene exists.
    SceneManager::RegisterScene("init", [](Scene&) { GameObject::Create("init marker"); });
    engine->LoadSceneNow("game");
    // Loading the scene again replaced its objects, so the fixture's pointers must be renewed
    // before they are used.
    core = GameCore::instance;
    ui = FindObjectOfType<ManageUI>();
    ChangeEverything();
    // This key belongs to neither switch, so its absence at the end shows that the reset reaches
    // beyond the two settings changed above.
    Prefs::SetInt("maxlevel", 3);
    Click("btn_reset");
    Click("btn_reset_restart");
    EXPECT_EQ(engine->activeScene().name(), "init");
    engine->Quit();
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("side_steering"));
    EXPECT_FALSE(Prefs::HasKey("shadows"));
    EXPECT_FALSE(Prefs::HasKey("maxlevel"));
}

}  // namespace
}  // namespace by
