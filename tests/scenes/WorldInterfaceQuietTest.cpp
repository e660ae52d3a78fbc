#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WorldScene.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

// The interface keeps its canvases' drawings while nothing on them changes. The world's own
// screens must let it: a display that changed its layout every frame would be laid out
// afresh every frame and the keeping would never pay.
class WorldInterfaceQuietTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        engine->AddSubsystem(std::make_unique<UiSystem>());
    }
};

TEST_F(WorldInterfaceQuietTest, TheTitleAndTheRunningWorldAreNotLaidOutAgainWhileNothingHappens) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int gamestate;
    };
    const Case cases[] = {{"title", {}, GlobalVars::GAME_READY},
                          {"running world", {"--start", "structures"}, GlobalVars::GAME_RUNNING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWorldScene(*engine);
        CommandLine cmd;
        ASSERT_EQ(cmd.Parse(c.args), "");
        CommandLine::SetCurrent(cmd);
        // The patch streams in and the display settles.
        Step(240);
        ASSERT_EQ(GlobalVars::gamestate, c.gamestate);
        UiSystem& ui = *engine->GetSubsystem<UiSystem>();
        const uint64_t drawn = ui.canvasesDrawn();
        // Two seconds: the frame rate label is written twice, a look alone.
        Step(120);
        EXPECT_EQ(ui.canvasesDrawn(), drawn);
        GlobalVars::gamestate = GlobalVars::GAME_READY;
    }
}

}  // namespace
}  // namespace by::test
