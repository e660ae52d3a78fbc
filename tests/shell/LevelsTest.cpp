/*
 * Checks that the menu offers one numbered button for each level scene and locks those past the
 * player's progress. Build registers the scenes, makes a menu with a LevelsManager and a container
 * that already holds one button, sets the static maxLevel and opens the menu. Buttons and
 * LockShown then read the outcome from the container's children, so the tests depend on the child
 * order that LevelButton sets up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LevelBtn.h"
#include "shell/LevelsManager.h"
#include "shell/StaticVars.h"
#include "tests/shell/ShellTest.h"

namespace by {
namespace {

using test::ShellTest;

// A level button as the menu has it: a label, then the lock as the last child.
Template LevelButton() {
    // The order of creation matters: the lock must stay the last child, because LockShown finds it
    // by position and not by name.
    return Template("level", [](GameObject& root) {
        root.AddComponent<RectTransform>()->SetSizeDelta({120, 120});
        GameObject::Create("Text", &root.transform())->AddComponent<Text>()->text = "?";
        GameObject::Create("lock", &root.transform())->AddComponent<RectTransform>();
        root.AddComponent<LevelBtn>();
    });
}

class LevelsTest : public ShellTest {
  protected:
    // A menu whose container holds the scene's own first button, and n level scenes.
    void Build(int levels, int maxLevel) {
        // Names count from 1, so 3 gives level_1 to level_3 and 0 registers none. This comes
        // before the menu opens, as the manager builds its buttons from the registered scenes.
        for (int i = 1; i <= levels; ++i) Scene("level_" + std::to_string(i));
        Scene("menu", [] {
            auto* m = GameObject::Create("menu")->AddComponent<LevelsManager>();
            m->levelBtnObj = LevelButton();
            GameObject* box = GameObject::Create("levels");
            box->AddComponent<RectTransform>();
            m->levelsTransform = &box->transform();
            // The first button is in the container from the start, so the manager has to add only
            // levels - 1 copies.
            Instantiate(m->levelBtnObj, m->levelsTransform);
        });
        StaticVars::maxLevel = maxLevel;
        Open("menu");
        Step();
    }
    // Returns the active buttons in child order, so index 0 is level 1. Hidden children are
    // skipped and do not count as offered.
    std::vector<LevelBtn*> Buttons() {
        std::vector<LevelBtn*> out;
        Transform* box = &Named("levels")->transform();
        for (int i = 0; i < box->childCount(); ++i)
            if (box->GetChild(i)->gameObject().activeSelf())
                out.push_back(box->GetChild(i)->gameObject().GetComponent<LevelBtn>());
        return out;
    }
    static bool LockShown(LevelBtn* b) {
        Transform& t = b->transform();
        return t.GetChild(t.childCount() - 1)->gameObject().activeSelf();
    }
};

// The entry locked[i] belongs to level i + 1 and is true when that number is above maxLevel. With
// maxLevel 2, level 3 alone is locked.
struct LockCase {
    int maxLevel;
    std::vector<bool> locked;  // per level 1..3
};

class LevelLocksTest : public LevelsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocksTest, ThreeScenesGiveThreeNumberedButtonsLockedPastTheProgress) {
    Build(3, GetParam().maxLevel);
    std::vector<LevelBtn*> buttons = Buttons();
    // Fatal, because the loop indexes locked, which has just three entries, by button.
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(buttons[i]->lvNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(buttons[i]->gameObject().GetComponentInChildren<Text>()->text,
                  std::to_string(i + 1));
        EXPECT_EQ(LockShown(buttons[i]), GetParam().locked[i]);
        // The layout places them: the copies come at the container's size rule.
        EXPECT_EQ(buttons[i]->transform().parent(), &Named("levels")->transform());
    }
}

// The last case has progress beyond the three scenes, which must open them all and add no buttons.
INSTANTIATE_TEST_SUITE_P(Progress, LevelLocksTest,
                         ::testing::Values(LockCase{1, {false, true, true}},
                                           LockCase{2, {false, false, true}},
                                           LockCase{3, {false, false, false}},
                                           LockCase{9, {false, false, false}}));

TEST_F(LevelsTest, ALockedButtonDoesNothingAnOpenOneLoadsItsLevel) {
    Build(3, 2);
    std::vector<LevelBtn*> buttons = Buttons();
    // Index 2 is level 3, past the progress of 2. The menu stays loaded after this call, so the
    // pointers in buttons can still be used for the second one.
    buttons[2]->Open();
    Step();
    EXPECT_EQ(Active(), "menu");
    buttons[1]->Open();
    Step();
    EXPECT_EQ(Active(), "level_2");
}

TEST_F(LevelsTest, OneLevelSceneMakesNoCopies) {
    Build(1, 1);
    EXPECT_EQ(Buttons().size(), 1u);
    // childCount includes hidden children, so this also rules out a copy that was made and then
    // hidden.
    EXPECT_EQ(Named("levels")->transform().childCount(), 1);
}

TEST_F(LevelsTest, WithoutLevelScenesNoButtonIsOffered) {
    // Build still puts the first button into the container, so an empty result means that it was
    // hidden or removed.
    Build(0, 1);
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(LevelsTest, OnlyScenesNamedAsLevelsCount) {
    Scene("game");
    Scene("menu");
    Scene("level_1");
    Scene("bonus_level_9");  // a plain substring test, as the build list is read
    // Of the four names, level_1 and bonus_level_9 count, while game and menu do not.
    EXPECT_EQ(LevelsManager::LevelSceneCount(), 2);
}

}  // namespace
}  // namespace by
