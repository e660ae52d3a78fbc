#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/FreedMemory.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/host/Host.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// The host's own loop, run in this process on an empty scene.
class FrameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override { RunState::ResetAll(); }
    void TearDown() override { RunState::ResetAll(); }

    int Run(int frames) {
        CommandLine cmd;
        const std::string error =
            cmd.Parse({"--headless", "--frames", std::to_string(frames), "--data-dir", dir.path(),
                       "--assets", std::string(BLOCKYARD_SOURCE_DIR) + "/assets"});
        EXPECT_EQ(error, "");
        return Host::Run(cmd, [] { SceneManager::RegisterScene("empty", [](Scene&) {}); });
    }
    test::TempDir dir;
};

// Freed memory goes back between frames: after the frame that asked (however often it asked)
// and in no other.
TEST_F(FrameLoopTest, FreedMemoryGoesBackAfterEachFrameThatAskedAndNoOther) {
    std::vector<long> returned;
    FreedMemory::SetReturner([&] { returned.push_back(Time::frameCount); });
    Host::AddFrameHook([](Engine&) {
        // The hooks run after a frame, as late as anything in it that asks.
        if (Time::frameCount == 2) FreedMemory::ReturnSoon();
        if (Time::frameCount == 4) {
            FreedMemory::ReturnSoon();
            FreedMemory::ReturnSoon();
        }
    });
    ASSERT_EQ(Run(6), 0);
    EXPECT_EQ(returned, (std::vector<long>{2, 4}));
}

}  // namespace
}  // namespace by
