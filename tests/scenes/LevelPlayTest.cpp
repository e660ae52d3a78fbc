#include <gtest/gtest.h>

#include <string>

#include "arcade/DisplayBonus.h"
#include "arcade/Exec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/ui/Text.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

using LevelPlayTest = ArcadeTest;

// What --play reads: start with Enter, push the three rocks ahead over the far edge, back up,
// turn right and push the lone rock over the right-hand edge.
constexpr const char* kPlay = R"(# start
key down return
wait 2
key up return
wait 2
# forward to the far edge with the three rocks on the blade
key down w
wait 260
key up w
wait 20
# back up, turn a quarter right, and on to the right-hand edge
key down s
wait 90
key up s
key down d
wait 62
key up d
wait 10
key down w
wait 200
key up w
wait 60
)";

TEST_F(LevelPlayTest, AScriptedGamePushesRocksOffForABonusAndASinglePoint) {
    OpenLevel(1);
    Exec& run = exec();
    run.spawnTime = 1e6f;  // only the rocks placed here
    // Three small rocks side by side ahead of the blade, one alone off to the right.
    for (float x : {-0.95f, 0.0f, 0.95f}) PlaceRock({x, 0.0f, 10.0f});
    PlaceRock({10.0f, 0.0f, 8.1f});
    std::string error;
    auto script = InputScript::Parse(kPlay, "play", error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer play(std::move(*script), [](const std::string&) { return true; });
    bool sawBonus = false;
    int scoreAfterGroup = -1;
    for (int frame = 0; frame < 2000 && !play.finished(); ++frame) {
        Step(1, 1.0f / 60.0f);
        ASSERT_TRUE(play.Advance()) << play.error();
        GameObject* bonus = GameObject::Find("bonus");
        if (bonus && bonus->GetComponent<Text>()->text == "bonus x3") sawBonus = true;
        if (frame == 300) scoreAfterGroup = GlobalVars::score;
    }
    ASSERT_TRUE(play.finished());
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
    EXPECT_TRUE(sawBonus);
    EXPECT_EQ(scoreAfterGroup, 9);
    EXPECT_EQ(GlobalVars::score, 10);
    EXPECT_EQ(run.rocks, 0);
    // Held at the right-hand edge, the blade over it.
    EXPECT_NEAR(bulldozer().transform().position().x, 16.0f, 1e-3f);
}

}  // namespace
}  // namespace by::test
