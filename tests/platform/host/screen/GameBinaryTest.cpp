/*
 * Runs the built game through a shell and judges it by its exit code, its log and the pictures it
 * saves. The parameterised fixture repeats each test for both graphics APIs, with Options adding
 * --gles for one of them. Pictures are loaded back and their pixels examined, so drawing and
 * saving are tested together.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/render/Texture.h"
#include "tests/support/FaultDisk.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

// Appends both output streams to output without clearing it first. Returns the exit code, or -1 if
// the shell could not be started or the process did not exit normally. The pipe is read to its end
// before pclose, so a long log cannot block the game.
int RunGame(const std::string& arguments, std::string& output) {
    std::string command = std::string(BLOCKYARD_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game itself, in a window of its own under the test's display.
class GameBinaryTest : public ::testing::TestWithParam<Api> {
  protected:
    std::string Options() const {
        return std::string("--data-dir ") + dir.path() + " --width 320 --height 240 --vsync off" +
               (GetParam() == Api::Gles ? " --gles" : "");
    }
    TempDir dir;
};

TEST_P(GameBinaryTest, ScreenshotAfterTheLastFrame) {
    std::string shot = dir.path() + "/shot.png", out;
    ASSERT_EQ(RunGame(Options() + " --frames 120 --screenshot " + shot, out), 0) << out;
    EXPECT_NE(out.find("screenshot saved: " + shot), std::string::npos) << out;
    TexturePtr picture = Texture::LoadPNG(shot);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 240);
    // Something was drawn: a blank or one-coloured frame has next to no distinct colours.
    std::set<uint32_t> colours;
    const auto& px = picture->pixels();
    // Steps over whole four-byte pixels and leaves out the alpha byte, so that differences in
    // transparency do not count as colours.
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
    EXPECT_GE(colours.size(), 16u);
}

TEST_P(GameBinaryTest, ScriptTakesScreenshotsAndPressesKeys) {
    std::string a = dir.path() + "/a.png", b = dir.path() + "/b.png",
                script = dir.path() + "/s.play";
    // The stream is a temporary, closed at the end of this statement, so the script is fully
    // written before the game opens it. Its quit line ends the run; the large frame count is only
    // an upper limit.
    std::ofstream(script) << "wait 3\nscreenshot " << a << "\nkey down f3\nwait 2\nscreenshot " << b
                          << "\nquit\n";
    std::string out;
    // In the world: the start-up scene's stripes change colour every frame.
    ASSERT_EQ(RunGame(Options() + " --scene game --frames 100000 --play " + script, out), 0) << out;
    TexturePtr before = Texture::LoadPNG(a), after = Texture::LoadPNG(b);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // F3 put the overlay's dark panel into the top-left corner.
    Color c0 = before->GetPixel(2, 237), c1 = after->GetPixel(2, 237);
    EXPECT_LT(c1.r + c1.g + c1.b, c0.r + c0.g + c0.b + 0.01f);
    // The panel lets 40% of the scene through: a channel at 0.5 before should be about 0.2 now.
    // This needs the scene behind that pixel to be nearly the same in both pictures.
    EXPECT_TRUE(ColorNear(c1, c0 * 0.4f, 0.03f));
}

// The fixed step makes the game-time figures exact: 1 / 0.02 is 50 frames a second, or 20 ms each.
TEST_P(GameBinaryTest, StatsGoToTheLogOnceASecond) {
    std::string out;
    ASSERT_EQ(RunGame(Options() + " --frames 150 --dt 0.02 --stats", out), 0) << out;
    // 150 frames of 0.02 s: three whole seconds.
    size_t count = 0;
    for (size_t at = out.find("stats: fps 50.0 (20.0 ms) | "); at != std::string::npos;
         at = out.find("stats: fps 50.0 (20.0 ms) | ", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << out;
    EXPECT_NE(out.find("draws "), std::string::npos);
    // The run's end sums up the last scene's frames by the wall clock.
    EXPECT_NE(out.find(" frames, median "), std::string::npos) << out;
    EXPECT_NE(out.find(": first frame "), std::string::npos) << out;
    EXPECT_NE(out.find("frame "), std::string::npos) << "each second's median and longest";
}

TEST_P(GameBinaryTest, HeadlessRunsRefuseScreenshots) {
    std::string out;
    EXPECT_NE(
        RunGame("--headless --frames 2 --data-dir " + dir.path() + " --screenshot x.png", out), 0);
    // A failing exit code alone could have another cause, so the reason is checked as well.
    EXPECT_NE(out.find("--screenshot needs a window"), std::string::npos) << out;
}

TEST_P(GameBinaryTest, ScreenshotsOntoAFullDiskFailTheRunAndLeaveNoFile) {
    FaultDisk disk(256);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    disk.Fill();
    // Only the pictures go to the full disk. The script and the data folder stay in the ordinary
    // temporary folder, so the exit code of 1 comes from the screenshot and not from saving
    // settings.
    const std::string shot = disk.path() + "/shot.png", script = dir.path() + "/s.play";
    std::ofstream(script) << "wait 2\nscreenshot " << disk.path() << "/s.png\nquit\n";
    struct Case {
        std::string arguments;
        std::string file;
        std::string told;
    };
    for (const Case& c : {
             Case{" --frames 3 --screenshot " + shot, shot,
                  "screenshot: cannot write " + shot + ": No space left on device"},
             Case{" --frames 100 --play " + script, disk.path() + "/s.png",
                  script + ":2: cannot write the screenshot " + disk.path() + "/s.png"},
         }) {
        std::string out;
        EXPECT_EQ(RunGame(Options() + c.arguments, out), 1) << out;
        EXPECT_NE(out.find(c.told), std::string::npos) << out;
        EXPECT_EQ(out.find("screenshot saved"), std::string::npos) << out;
        // A file cut short by the full disk must not stay behind.
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, GameBinaryTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
