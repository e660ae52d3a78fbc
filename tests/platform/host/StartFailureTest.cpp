/*
 * Starts the built game with bad options, folders or files and reads its exit code and printed
 * text. The cases refused for what was asked expect 2, while those where the run could not write
 * its settings expect 1. Each run gets its own temporary folder, so files that should not appear
 * can be looked for afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/FaultDisk.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// Counts line breaks, so a last line without one is not counted.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// The search resumes one character after each hit, so overlapping matches count too.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The built game, headless: runs that cannot do what they were asked say why and fail.
class StartFailureTest : public ::testing::Test {
  protected:
    std::string Headless() const { return "--headless --frames 2 --data-dir " + dir.path(); }
    test::TempDir dir;
};

TEST_F(StartFailureTest, BadNumbersStopTheRunWithExitTwo) {
    // The values include some that a plain number parser may accept: nan and inf are valid
    // floating-point text, and 4294967296 is 2^32, which would wrap to 0 in 32 bits.
    for (std::string bad :
         {"--dt nan", "--dt inf", "--dt -1", "--width 4294967296", "--seed 99999999999"}) {
        std::string out;
        EXPECT_EQ(test::RunBinary(Headless() + " " + bad, out), 2) << bad;
        // Cuts the option's name off its value: "--dt nan" gives "--dt", so the message must start
        // "blockyard: --dt: '".
        std::string option = bad.substr(0, bad.find(' '));
        EXPECT_NE(out.find("blockyard: " + option + ": '"), std::string::npos) << out;
        EXPECT_NE(out.find(" from "), std::string::npos) << out;
    }
}

TEST_F(StartFailureTest, TheDataFolderMustBeKnown) {
    std::string out;
    EXPECT_EQ(test::RunBinary("--headless --frames 1 --data-dir ''", out), 2);
    EXPECT_NE(out.find("--data-dir needs a value"), std::string::npos) << out;
    out.clear();
    // Without HOME and XDG_DATA_HOME there is nothing to derive a folder from. The run starts
    // inside the temporary folder so that a fallback to the working directory would show up there.
    EXPECT_EQ(test::RunBinary("--headless --frames 1", out,
                              "cd " + dir.path() + " && env -u HOME -u XDG_DATA_HOME"),
              2);
    EXPECT_NE(out.find("no data folder"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/blockyard-data"));
}

// The XDG rules call for absolute paths, so "rel" is passed over and the default below HOME is
// used.
TEST_F(StartFailureTest, ARelativeXdgFolderIsIgnoredAndTheFolderInUseIsLoggedOnce) {
    std::string out;
    std::string env = "cd " + dir.path() + " && env HOME=" + dir.path() + "/home XDG_DATA_HOME=rel";
    EXPECT_EQ(test::RunBinary("--headless --frames 2", out, env), 0) << out;
    EXPECT_EQ(Count(out, "data folder: " + dir.path() + "/home/.local/share/blockyard\n"), 1)
        << out;
    // The count above finds the right line once; this one shows that no second line names another
    // folder.
    EXPECT_EQ(Count(out, "data folder: "), 1) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/rel"));
}

TEST_F(StartFailureTest, AMissingAssetsFolderIsOneLineAndAFailure) {
    std::string out;
    EXPECT_EQ(test::RunBinary(Headless() + " --assets " + dir.path() + "/none", out), 2);
    EXPECT_NE(out.find("no assets folder at " + dir.path() + "/none"), std::string::npos) << out;
    // The data folder's line and the one that says what is wrong.
    EXPECT_LE(Lines(out), 2) << out;
}

TEST_F(StartFailureTest, APlayFileThatIsAFolderFailsTheRun) {
    std::string out;
    EXPECT_EQ(test::RunBinary(Headless() + " --play " + dir.path(), out), 2);
    EXPECT_NE(out.find("is a folder, not a file"), std::string::npos) << out;
}

TEST_F(StartFailureTest, SettingsThatCannotBeSavedFailTheRun) {
    // A folder under the settings file's name makes the save fail whatever the user's rights,
    // which a read-only file would not do for root.
    std::filesystem::create_directory(dir.path() + "/prefs.json");
    std::string out;
    EXPECT_EQ(test::RunBinary(Headless(), out), 1);
    EXPECT_NE(out.find("settings write error: " + dir.path() + "/prefs.json: is a folder"),
              std::string::npos)
        << out;
}

// Needs a disk that can be filled, and is skipped with the reason where none can be had.
TEST_F(StartFailureTest, AFullDataFolderIsToldAndFailsTheRun) {
    test::FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    disk.Fill();
    std::string out;
    EXPECT_EQ(test::RunBinary("--headless --frames 2 --data-dir " + disk.path(), out), 1);
    EXPECT_NE(out.find(": No space left on device"), std::string::npos) << out;
    // The temporary file of the failed save must be gone too, not only the save reported.
    EXPECT_FALSE(std::filesystem::exists(disk.path() + "/prefs.json.tmp"));
}

}  // namespace
}  // namespace by

namespace by {
namespace {

// The shell's printf turns \n into a real line break in the argument. The expected text holds a
// backslash and an n instead, so the name has to be escaped when it is printed.
TEST(StartFailureSceneTest, AnUnknownSceneIsNamedQuotedAndFailsTheRun) {
    test::TempDir dir;
    std::string out;
    // A line break in the name must not start a line of its own in the log.
    EXPECT_EQ(test::RunBinary("--headless --frames 2 --data-dir " + dir.path() +
                                  " --scene \"$(printf 'no_such\\nscene')\"",
                              out),
              2);
    EXPECT_NE(out.find("unknown scene: 'no_such\\nscene'"), std::string::npos) << out;
}

}  // namespace
}  // namespace by
