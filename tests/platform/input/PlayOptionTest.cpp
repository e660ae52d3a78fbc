/*
 * Runs the built game as a separate process with a script given by --play, and judges it by exit
 * code and printed text. Each test writes its script into a temporary folder, which also serves as
 * the game's data folder, then runs without a window for a limited number of frames.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/TestEngine.h"

namespace by {
namespace {

struct RunResult {
    // Stays -1 if the game could not be started or did not exit by itself, for example when a
    // signal killed it.
    int exitCode = -1;
    std::string output;
};

// The command goes through a shell, so arguments must not hold blanks or special characters that
// are meant literally. Errors are merged into the output for the tests to search.
RunResult RunGame(const std::string& arguments) {
    std::string command = std::string(BLOCKYARD_BINARY) + " " + arguments + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    // Waits for the game to end; the loop has already read its output to the end, so it cannot be
    // stuck on a full pipe.
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class PlayOptionTest : public ::testing::Test {
  protected:
    std::string Script(const std::string& name, const std::string& text) {
        std::string path = dir.path() + "/" + name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game reads it.
        std::ofstream(path) << text;
        return path;
    }
    std::string Run(const std::string& script, int frames, RunResult& r) {
        r = RunGame("--headless --data-dir " + dir.path() + " --frames " + std::to_string(frames) +
                    " --play " + script);
        return r.output;
    }
    test::TempDir dir;
};

TEST_F(PlayOptionTest, AScriptErrorNamesItsLineAndFailsTheRun) {
    std::string path = Script("bug.play", "wait 1\npointer down 0.5\nquit\n");
    RunResult r;
    Run(path, 10, r);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(path + ":2: 'pointer down' needs X Y"), std::string::npos) << r.output;
}

TEST_F(PlayOptionTest, QuitInTheScriptEndsTheRunCleanly) {
    std::string path = Script("quit.play", "key down w\nwait 2\nkey up w\nquit\n");
    RunResult r;
    // Without the script's quit, a million frames would outlast the test's time limit.
    Run(path, 1000000, r);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The script parses well, so the failure comes only when the command is played, and it must still
// fail the run.
TEST_F(PlayOptionTest, ScreenshotsNeedAWindow) {
    std::string path = Script("shot.play", "screenshot " + dir.path() + "/x.png\n");
    RunResult r;
    Run(path, 5, r);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(path + ":1: cannot write the screenshot"), std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace by
