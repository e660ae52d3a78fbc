/*
 * Writes small JSON files into a temporary directory, makes that directory the asset root, and
 * checks what AnimAssets gives back for each name: a clip or controller on success, otherwise null
 * with an error that says which file and why.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/anim/AnimAssets.h"
#include "platform/app/Assets.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

class AnimAssetsTest : public test::EngineTest {
  protected:
    // The root has to be set before a test loads anything, because the names passed to the loaders
    // are looked up under it.
    void SetUp() override {
        EngineTest::SetUp();
        Assets::SetRoot(dir.path());
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir.path() + "/" + name) << text;
    }
    test::TempDir dir;
};

TEST_F(AnimAssetsTest, LoadsClipsAndGraphsAndNamesTheFileOnAFault) {
    Write("spin.json", R"({"name": "spin", "tracks": [{"property": "euler", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]})");
    Write("graph.json", R"({"states": [{"name": "Idle"}]})");
    Write("broken.json", R"({"name": "broken", "tracks": [{"property": "spin"}]})");
    std::string error;
    AnimationClipPtr clip = AnimAssets::LoadClip("spin.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "spin");
    AnimatorControllerPtr graph = AnimAssets::LoadController("graph.json", error);
    ASSERT_TRUE(graph) << error;
    EXPECT_EQ(graph->states()[0].name, "Idle");

    EXPECT_FALSE(AnimAssets::LoadClip("broken.json", error));
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // file name comes first.
    EXPECT_EQ(error.rfind("broken.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("unknown property"), std::string::npos) << error;
    EXPECT_FALSE(AnimAssets::LoadController("missing.json", error));
    EXPECT_EQ(error, "missing.json: no such asset");
    EXPECT_FALSE(AnimAssets::LoadClip("../outside.json", error));  // climbs out: refused
}

}  // namespace
}  // namespace by
