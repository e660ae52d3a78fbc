/*
 * Plays level_1 to its ready, running and game-over screens and checks each by counting pixels of
 * an expected colour inside a named UI rectangle. SetUp opens the screen at the parameter's size,
 * loads the level with a fixed random seed and finds the Exec that the tests then steer. The
 * running and game-over tests place rocks by hand and step until the screen has settled before the
 * frame is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arcade/Exec.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "tests/support/ScreenTest.h"
#include "world/GlobalVars.h"

namespace by {
namespace {

// A level drawn as the game draws it: its ready, running and game-over screens.
class LevelScreenTest : public test::ScreenTest,
                        public ::testing::WithParamInterface<test::ScreenSize> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure inside a helper ends only that helper, so it is checked here to stop
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(OpenScreen("level", GetParam().w, GetParam().h, true));
        // The command line is global, so an empty one is set to keep arguments from elsewhere out
        // of the level.
        CommandLine::SetCurrent(CommandLine());
        RegisterScenes();
        Random::InitState(7);
        engine->LoadSceneNow("level_1");
        Step(3);
        exec = FindObjectOfType<Exec>();
        ASSERT_NE(exec, nullptr);
    }
    // A missing object is recorded as a failure and gives a default rectangle, so the test goes on
    // instead of dereferencing null.
    static Rect RectOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<RectTransform>()->screenRect() : Rect();
    }
    // Pixels in a rectangle near a colour.
    static int Near(const Texture& f, Rect r, Color c, float tol) {
        // Bounds are cut to whole pixels, with the far edges left out. A pixel counts only if red,
        // green and blue are each closer than tol.
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                Color p = f.GetPixel(x, y);
                if (std::fabs(p.r - c.r) < tol && std::fabs(p.g - c.g) < tol &&
                    std::fabs(p.b - c.b) < tol)
                    ++n;
            }
        return n;
    }
    void Start() {
        GameObject::FindWithTag("Exec")->SendMessage("OnStartButton");
        Step();
    }
    // The kind indexes the rock templates through at(), so one out of range throws instead of
    // reading past the end.
    GameObject* Rock(Vector3 at, int kind) {
        return Instantiate(exec->rocksPfb.at(static_cast<size_t>(kind)), at,
                           Quaternion::identity());
    }

    Exec* exec = nullptr;
};

TEST_P(LevelScreenTest, ReadyShowsTheLevelItsTargetAndTheStartButtonOverThePlatform) {
    Shot("level_ready");
    Texture f = render->renderer().ReadFrame();
    Rect start = RectOf("btn_start");
    // More than half of the button must have its face colour, which leaves room for the label
    // drawn on it.
    EXPECT_GT(Near(f, start, Style::kSuccess, 0.05f), start.width * start.height / 2);
    // The target in gold, inside the card.
    Rect target = RectOf("target");
    EXPECT_GT(Near(f, target, Color::Hex(0xF7C948), 0.08f), 100);
    EXPECT_GE(RectOf("card").yMin(), 0);
    EXPECT_LE(RectOf("card").yMax(), GetParam().h);
}

TEST_P(LevelScreenTest, RunningWithABonusOnScreen) {
    Start();
    exec->spawnTime = 1e6f;
    // Rocks about the platform, three ahead of the blade near the far edge.
    Vector3 scattered[] = {{-8, 0, -2}, {6, 0, -9}, {-11, 0, 7},
                           {10, 0, 3},  {3, 0, 12}, {-5, 0, -12}};
    int kind = 0;
    // The counter runs from 0 to 5, so the six rocks get kinds 0, 3, 3, 0, 3, 3.
    for (Vector3 p : scattered) Rock(p, kind++ % 3 == 0 ? 0 : 3);
    // These three stand side by side at z 13.5, ahead of the bulldozer placed at z 9, and W then
    // drives it.
    for (float x : {-0.95f, 0.0f, 0.95f}) Rock({x, 0, 13.5f}, 0);
    GameObject* dozer = GameObject::Find("Bulldozer");
    dozer->transform().SetPosition({0, 0, 9});
    Step(10);
    Input::InjectKey(KeyCode::W, true);
    Text* bonus = GameObject::Find("bonus")->GetComponent<Text>();
    // At most 300 frames are tried, so a bonus that never comes ends in the ASSERT below and not
    // in an endless loop.
    int frames = 0;
    while (bonus->text != "bonus x3" && frames++ < 300) Step();
    // Released before the ASSERT, which would otherwise leave the test with the key still held.
    Input::InjectKey(KeyCode::W, false);
    ASSERT_EQ(bonus->text, "bonus x3");
    Step(30);  // the pop settles
    Shot("level_running");
    Texture f = render->renderer().ReadFrame();
    EXPECT_GT(Near(f, RectOf("bonus"), Color::Hex(0xFF8A2B), 0.08f), 800);
    EXPECT_EQ(GameObject::Find("score")->GetComponent<Text>()->text, "9");
}

TEST_P(LevelScreenTest, GameOverWithANewRecord) {
    // With the high score at zero, the 27 set below counts as a new record.
    GlobalVars::hiScore = 0;
    Start();
    exec->spawnTime = 1e6f;
    GlobalVars::score = 27;
    exec->rocksLimit = 12;
    // Two rows of six, as many as the limit set above. For i = 7 the rock is of kind 1 at x = -10
    // + 4 * 1 = -6 and z = 3 + 6 * 1 = 9; the integer division i / 6 picks the row.
    for (int i = 0; i < 12; ++i)
        Rock(
            {-10.0f + 4.0f * static_cast<float>(i % 6), 0, 3.0f + 6.0f * static_cast<float>(i / 6)},
            i % 6);
    Step(40);
    ASSERT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
    Shot("level_gameover");
    Texture f = render->renderer().ReadFrame();
    EXPECT_GT(Near(f, RectOf("record_badge"), Color::Hex(0xF7C948), 0.06f), 1500);
    EXPECT_EQ(GameObject::Find("level_result")->GetComponent<Text>()->text, "Level 2 unlocked!");
}

// The second size is wider in shape, about 2.22 to 1 against 1.78 to 1, so the layout is tried at
// two aspect ratios.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelScreenTest,
                         ::testing::Values(test::ScreenSize{1280, 720},
                                           test::ScreenSize{1430, 645}),
                         test::ScreenSizeName);

}  // namespace
}  // namespace by
