/*
 * Drives the loaded world scene through the ways a world can start and be saved: the command
 * line's start modes, the F9 and F5 keys, and the developer's save. Load builds the scene, sets
 * the command line and refreshes the core and ui pointers, and Step then runs the frames in which
 * the start takes effect. Saves are real files in the test's data folder, so a test writes one
 * before Load or reads one back after a key press.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "persistence/Saves.h"
#include "platform/app/Application.h"
#include "platform/app/Assets.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/WorldChanges.h"

namespace by::test {
namespace {

// The world scene as the game loads it, with a save in its data folder when a test writes one.
class WorldStartWiringTest : public EngineTest {
  protected:
    // Physics and UI are added to the engine here so that both are in place before a test calls
    // Load.
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
    }
    // The first number is the seed and the second line begins with the player's x, 4.5, which the
    // "saved" case checks. Both streams are temporaries, so each file is flushed and closed at the
    // end of its statement, before a Load can read it.
    void WriteSave(int seed) {
        std::ofstream(dataDir() + "/obdata.txt")
            << seed << " 0 16 2\n4.5 30 6.5 0 0 0 1 0 0 0 1\n1 17 1 0 0 1 0\n";
        std::ofstream(dataDir() + "/npcdata.txt") << "";
    }
    // May be called again within a test: core and ui are looked up anew, since the old pointers
    // belong to the scene before. The command line is set after loading but before the first Step,
    // and an empty list replaces the arguments of an earlier call.
    void Load(const std::vector<std::string>& args = {}) {
        LoadWorldScene(*engine);
        CommandLine cmd;
        ASSERT_EQ(cmd.Parse(args), "");
        CommandLine::SetCurrent(cmd);
        core = GameCore::instance;
        ui = FindObjectOfType<ManageUI>();
        ASSERT_TRUE(core && ui);
    }
    // The key is down for one frame and up for the next, so that pressing it again counts as a new
    // press.
    void Press(KeyCode k) {
        Input::InjectKey(k, true);
        Step();
        Input::InjectKey(k, false);
        Step();
    }
    static bool Clickable(const std::string& name) {
        for (Selectable* s : FindObjectsOfType<Selectable>(true))
            if (s->gameObject().name() == name) return s->interactable;
        // A missing button is recorded as a failure, so EXPECT_FALSE cannot pass merely because
        // the name is wrong.
        ADD_FAILURE() << "no " << name;
        return false;
    }

    // A button of the scene by name, shown or not.
    static GameObject* Any(const std::string& name) {
        for (Selectable* s : FindObjectsOfType<Selectable>(true))
            if (s->gameObject().name() == name) return &s->gameObject();
        return nullptr;
    }

    GameCore* core = nullptr;
    ManageUI* ui = nullptr;
};

struct StartCase {
    const char* mode;
    bool flat_center;
};

TEST_F(WorldStartWiringTest, EachStartModeOfTheCommandLineStartsItsWorldOnTheFirstFrame) {
    const StartCase cases[] = {{"saved", false}, {"structures", true}, {"builder", true}};
    for (const StartCase& c : cases) {
        WriteSave(5150);
        Load({"--start", c.mode});
        Step();
        EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING) << c.mode;
        EXPECT_EQ(ui->curr_pnl, "pnl_running") << c.mode;
        EXPECT_EQ(core->flat_center, c.flat_center) << c.mode;
        EXPECT_FALSE(WorldChanges::log->empty()) << c.mode;
        if (std::string(c.mode) == "saved") {
            EXPECT_EQ(core->seed, 5150);
            EXPECT_FLOAT_EQ(core->player->transform().position().x, 4.5f);
        }
        // The state is static and outlives the scene. Left at GAME_RUNNING, it would let the next
        // case pass its first check without having started anything.
        GlobalVars::gamestate = GlobalVars::GAME_READY;
    }
}

TEST_F(WorldStartWiringTest, TheLoadButtonIsUnclickableWithoutASaveAndStartsTheSavedWorld) {
    Load();
    Step();
    EXPECT_FALSE(Clickable("btn_load"));
    WriteSave(31337);
    Load();
    Step();
    ASSERT_TRUE(Clickable("btn_load"));
    Press(KeyCode::F9);
    EXPECT_EQ(core->seed, 31337);
    EXPECT_EQ(ui->curr_pnl, "pnl_running");
    EXPECT_TRUE(core->btn_backtogame->activeSelf());
}

TEST_F(WorldStartWiringTest, F5SavesOnlyARunningWorld) {
    Load();
    Step();
    // No world has been started yet, so the key must leave no save behind; the same key is tried
    // again once a world runs.
    Press(KeyCode::F5);
    EXPECT_FALSE(Saves::HasSave());
    core->StartEmptyWithSeed(4321);
    Press(KeyCode::F5);
    ASSERT_TRUE(Saves::HasSave());
    std::ifstream in(dataDir() + "/obdata.txt");
    int seed = 0;
    in >> seed;
    EXPECT_EQ(seed, 4321);
    EXPECT_TRUE(Clickable("btn_load"));
}

TEST_F(WorldStartWiringTest, TheDevelopersSaveGoesIntoTheShippedStructuresAndOnlyInDevMode) {
    Load();
    ui->SetPanel("pnl_running");
    Step(2);
    ASSERT_NE(Any("btn_save"), nullptr);
    EXPECT_EQ(Any("btn_save_edit"), nullptr);

    TempDir assets;
    std::filesystem::create_directories(assets.path() + "/structures");
    // Dev mode is switched on before the second Load, because the scene loaded without it has no
    // btn_save_edit.
    Application::SetEditor(true);
    Load();
    // The asset root moves only after Load, so the scene is built from the usual assets while
    // SaveEdit writes into the temporary folder.
    Assets::SetRoot(assets.path());
    core->StartEmptyWithSeed(2468);
    ui->SetPanel("pnl_running");
    Step(2);
    ASSERT_NE(Any("btn_save_edit"), nullptr);
    core->SaveEdit();
    std::ifstream in(assets.path() + "/structures/obdata.txt");
    int seed = 0;
    in >> seed;
    EXPECT_EQ(seed, 2468);
    EXPECT_TRUE(std::filesystem::exists(assets.path() + "/structures/npcdata.txt"));
    EXPECT_FALSE(Saves::HasSave());  // the player's own saves are untouched
}

}  // namespace
}  // namespace by::test
