/*
 * Plays a scripted run of the world scene, dirties the static state around it, tears the engine
 * down and resets, then checks that nothing carried over. One test replays the same script and
 * compares the two outcomes, the other reads the statics one at a time. Both depend on the same
 * order: the engine is destroyed first, then comes RunState::ResetAll, then ConfigureRun. The
 * replay also needs a new engine with its subsystems before the scene can load.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/AddDelCubes.h"
#include "platform/app/Prefs.h"
#include "platform/app/RunState.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/Light.h"
#include "platform/ui/UiSystem.h"
#include "player/MyInput.h"
#include "player/TouchArea.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/SingleBlocks.h"

namespace by {
namespace {

// What one scripted run of the world scene leaves to be seen.
struct Outcome {
    Vector3 player;
    size_t chunks = 0;
    int gamestate = 0;
    bool operator==(const Outcome& o) const {
        return player == o.player && chunks == o.chunks && gamestate == o.gamestate;
    }
};

// gtest prints both outcomes through this when the comparison fails, so the differing position,
// chunk count or state can be read from the message.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "player (" << o.player.x << ", " << o.player.y << ", " << o.player.z << "), "
              << o.chunks << " chunks, gamestate " << o.gamestate;
}

class RunResetTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddSubsystems();
    }
    void AddSubsystems() {
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
    }

    // The world from a fixed seed, walked forward and turned with the keys for two seconds.
    Outcome RunWorld() {
        // The fixed seed and the fixed 0.02 second steps make two runs comparable. The first 100
        // steps give 2 seconds to settle, the next 100 are the walk with both keys held, and the
        // last 10 run after the release, 4.2 seconds in all.
        test::LoadWorldScene(*engine);
        GameCore::instance->StartEmptyWithSeed(1234);
        FindObjectOfType<ManageUI>()->SetPanel("pnl_running");
        Step(100, 0.02f);
        Input::InjectKey(KeyCode::W, true);
        Input::InjectKey(KeyCode::D, true);
        Step(100, 0.02f);
        Input::InjectKey(KeyCode::W, false);
        Input::InjectKey(KeyCode::D, false);
        Step(10, 0.02f);
        return {GameCore::instance->player->transform().position(),
                GameObject::FindGameObjectsWithTag("Chunk").size(), GlobalVars::gamestate};
    }

    // What the run may have left in statics besides the world itself.
    void DisturbTheRest() {
        // Each value set here differs from the one the second test expects after a reset, such as
        // score 12 against 0, or a 400 by 800 screen against 1280 by 720; an equal value would
        // prove nothing. gameState is a separate field from the gamestate that Outcome records.
        GlobalVars::gameState = GlobalVars::GAMEOVER;
        GlobalVars::score = 12;
        GlobalVars::hiScore = 40;
        Screen::width = 400;
        Screen::height = 800;
        Time::timeScale = 0.01f;
        RenderSettings::fog = false;
        DebugOverlay::Toggle();
        Prefs::SetInt("side_steering", -1);
        // Not released here, so a held key is still there for the reset to clear.
        Input::InjectKey(KeyCode::Space, true);
        Step();
    }

    // A new process would start from here: the engine gone, the run's statics reset.
    void Restart() {
        // Teardown comes before the reset, so that whatever the old scene's objects write while
        // being destroyed is wiped too.
        engine.reset();
        RunState::ResetAll();
        ConfigureRun();
        engine = std::make_unique<Engine>();
        engine->AddSubsystem(std::make_unique<InputSystem>());
        AddSubsystems();
    }
};

TEST_F(RunResetTest, ASecondRunAfterTheResetPlaysExactlyAsTheFirst) {
    Outcome first = RunWorld();
    ASSERT_EQ(first.gamestate, GlobalVars::GAME_RUNNING);
    // Keeps two empty worlds from passing as equal runs.
    ASSERT_GT(first.chunks, 0u);
    DisturbTheRest();
    Restart();
    EXPECT_EQ(RunWorld(), first);
}

TEST_F(RunResetTest, NothingOfTheScenesIsLeftAfterTheReset) {
    RunWorld();
    DisturbTheRest();
    engine.reset();
    RunState::ResetAll();
    ConfigureRun();  // the settings store reads this test's own folder, never the user's

    struct Check {
        const char* what;
        bool fresh;
    };
    const Check checks[] = {
        {"GlobalVars.gamestate", GlobalVars::gamestate == GlobalVars::GAME_READY},
        {"GlobalVars.gameState", GlobalVars::gameState == GlobalVars::READY},
        {"GlobalVars.score", GlobalVars::score == 0},
        {"GlobalVars.hiScore", GlobalVars::hiScore == 0},
        {"GameCore.instance", GameCore::instance == nullptr},
        {"GameCore.uvtables", GameCore::uvtables.empty()},
        {"AddDelCubes.instance", AddDelCubes::instance == nullptr},
        {"SingleBlocks.instance", SingleBlocks::instance == nullptr},
        {"MyInput.instance", MyInput::instance == nullptr},
        {"MyInput steering", MyInput::my_steering_h == 0.0f && MyInput::my_steering_v == 0.0f &&
                                 MyInput::my_steering_up_down == 0.0f && !MyInput::jump},
        {"TouchArea.instance", TouchArea::instance == nullptr},
        {"the build list", SceneManager::sceneCountInBuildSettings() == 0},
        {"held keys", !Input::GetKey(KeyCode::Space)},
        {"Screen", Screen::width == 1280 && Screen::height == 720},
        {"Time", Time::timeScale == 1.0f && Time::frameCount == 0},
        {"RenderSettings", RenderSettings::fog},
        {"DebugOverlay", !DebugOverlay::visible()},
        {"Prefs in memory", !Prefs::HasKey("side_steering")},
    };
    // EXPECT rather than ASSERT, so one run names every stale value.
    for (const Check& c : checks) EXPECT_TRUE(c.fresh) << c.what << " keeps the last run's value";
}

}  // namespace
}  // namespace by
