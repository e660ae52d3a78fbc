/*
 * Exercises the settings store, which keeps integer keys in memory, saves them as JSON at
 * Prefs::FilePath() and loads them back. The usual path is to set values or plant a file, save,
 * call Reset to empty the memory, then Load and compare. Failures come from damaged text, special
 * files, a full or read-only disk and a child process killed while it writes. Log lines are
 * checked through Debug, so captured lines are cleared shortly before the step under test. The
 * last test covers link filtering and language names and doesn't touch the store.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/app/ScreenNotice.h"
#include "tests/support/FaultDisk.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using PrefsTest = test::EngineTest;

TEST_F(PrefsTest, HasGetSetDelete) {
    EXPECT_FALSE(Prefs::HasKey("shadows"));
    // The second argument is returned only while the key is absent; after SetInt the stored -1
    // wins over the default 1.
    EXPECT_EQ(Prefs::GetInt("side_steering", 1), 1);
    Prefs::SetInt("side_steering", -1);
    Prefs::SetInt("hiscore", 42);
    EXPECT_EQ(Prefs::GetInt("side_steering", 1), -1);
    Prefs::DeleteKey("side_steering");
    EXPECT_FALSE(Prefs::HasKey("side_steering"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("hiscore"));
}

TEST_F(PrefsTest, SurvivesARestartOfTheProcess) {
    // A child process writes the store; this process reads it back.
    std::string cmd = std::string(BLOCKYARD_BINARY) + " --headless --frames 1 --data-dir '" +
                      dataDir() + "' > /dev/null 2>&1";
    Prefs::SetInt("hiscore", 17);
    Prefs::SetInt("rated", 1);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_EQ(std::system(cmd.c_str()), 0);  // loads and saves the store again
    // Dropping the values in memory makes Load prove that they came from the file the child wrote.
    Prefs::Reset();
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("hiscore"), 17);
    EXPECT_TRUE(Prefs::HasKey("rated"));
}

// Reads in binary so that the bytes compare exactly; a file that can't be opened gives an empty
// string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks for a part of a line, so a test can name just the telling piece of a longer message.
bool Logged(const std::string& part) {
    for (const std::string& line : Debug::Captured())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(PrefsTest, ADamagedFileKeepsEveryValidKeyAndIsKeptAsBad) {
    // One damaged file: the text planted, the keys that must still load and a piece of a log line
    // that must appear.
    struct Case {
        std::string text;
        std::map<std::string, int> kept;
        std::string logged;
    };
    const std::string longKey(100, 'k');
    // The numbers 4294967296 and -2147483649 lie outside the int range and must be skipped, not
    // wrapped. In the text that ends after 12, "rated" is dropped because the number itself may be
    // cut short, while the completed "hiscore" stays. Fractions, lists, objects, true and null are
    // not settings, so only "g" survives there. The key of 100 letters is logged as its first 40
    // and three dots.
    for (const Case& c : {
             Case{R"({"hiscore": 5, "side_steering": "left", "rated": 1})",
                  {{"hiscore", 5}, {"rated", 1}},
                  "skipped 'side_steering': '\"left\"' is not a whole number from -2147483648 "
                  "to 2147483647"},
             Case{R"({"hiscore": 5, "big": 4294967296, "low": -2147483649})",
                  {{"hiscore", 5}},
                  "skipped 'big': '4294967296'"},
             Case{R"({"hiscore": 5, "rated": 12)", {{"hiscore", 5}}, "damaged or cut short"},
             Case{R"({"a": 1.5, "b": [1], "c": {"d": 2}, "e": true, "f": null, "g": 7})",
                  {{"g", 7}},
                  "skipped 'c': '{...}'"},
             Case{"[1,2]", {}, "not a JSON object of settings"},
             Case{"\x01\x02", {}, "damaged or cut short at byte 1"},
             Case{std::string("{\"").append(longKey).append("\": \"x\"}"),
                  {},
                  std::string("skipped '").append(40, 'k').append("...'")},
         }) {
        {
            // The inner block closes the stream, so the whole text is in the file before Load
            // reads it.
            std::ofstream out(Prefs::FilePath(), std::ios::trunc | std::ios::binary);
            out << c.text;
        }
        Debug::ClearCaptured();
        Prefs::Load();
        // No case stores -99, so a missing key shows up as a mismatch.
        for (const auto& [key, value] : c.kept) EXPECT_EQ(Prefs::GetInt(key, -99), value) << c.text;
        EXPECT_FALSE(Prefs::HasKey("side_steering")) << c.text;
        EXPECT_FALSE(Prefs::HasKey("rated") && !c.kept.count("rated")) << c.text;
        EXPECT_TRUE(Logged(c.logged)) << c.text;
        // Text from the file ends up in these lines, so their length must stay bounded however
        // long a key is.
        for (const std::string& line : Debug::Captured()) EXPECT_LT(line.size(), 200u) << line;
        EXPECT_TRUE(
            Debug::Contains("settings: kept the damaged file as " + Prefs::FilePath() + ".bad"));
        // The copy holds the planted bytes unchanged, and each round's copy takes the place of the
        // one before.
        EXPECT_EQ(Slurp(Prefs::FilePath() + ".bad"), c.text);
        // The kept keys survive the save that replaces the damaged file.
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reset();
        Prefs::Load();
        for (const auto& [key, value] : c.kept) EXPECT_EQ(Prefs::GetInt(key, -99), value) << c.text;
    }
}

TEST_F(PrefsTest, AGoodFileLeavesNoBadCopyAndNoLogLine) {
    Prefs::SetInt("hiscore", 3);
    ASSERT_TRUE(Prefs::Save());
    Debug::ClearCaptured();
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("hiscore"), 3);
    EXPECT_TRUE(Debug::Captured().empty());
    EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath() + ".bad"));
}

TEST_F(PrefsTest, ALeftoverTemporaryFileIsRemovedAtStart) {
    Prefs::SetInt("hiscore", 9);
    ASSERT_TRUE(Prefs::Save());
    // The stream is a temporary that closes at the end of the statement, leaving half a JSON
    // object beside a complete settings file.
    std::ofstream(Prefs::FilePath() + ".tmp") << "{\"hisc";
    Debug::ClearCaptured();
    Prefs::Load();
    EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath() + ".tmp"));
    EXPECT_EQ(Prefs::GetInt("hiscore"), 9);
    EXPECT_TRUE(Logged("removed the unfinished write"));
}

TEST_F(PrefsTest, OnlyARegularFileBelowTheCapIsRead) {
    const std::string path = Prefs::FilePath();
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string reason;
    };
    for (const Case& c : {
             Case{"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
                  "is not a regular file"},
             Case{"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); },
                  "is not a regular file"},
             Case{"too large",
                  [&] {
                      // This is valid JSON, eight bytes longer than kMaxFileBytes, so only its
                      // size can be the reason that "a" is not loaded.
                      std::ofstream(path)
                          << "{\"a\": 1" << std::string(Prefs::kMaxFileBytes, ' ') << "}";
                  },
                  "larger than 1048576 bytes"},
         }) {
        // Clears what the round before saved, since mkfifo and create_symlink fail on an existing
        // name. On a link, remove deletes the link and not its target.
        std::filesystem::remove(path);
        c.make();
        Debug::ClearCaptured();
        Prefs::Load();  // returns: neither blocks on the FIFO nor reads /dev/zero forever
        EXPECT_FALSE(Prefs::HasKey("a")) << c.name;
        EXPECT_TRUE(Logged(path + ": " + c.reason)) << c.name;
        // The next save puts a regular file in its place.
        Prefs::SetInt("a", 2);
        ASSERT_TRUE(Prefs::Save()) << c.name;
        // symlink_status does not follow links, so this shows that the save replaced the link
        // itself and did not write through it.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    }
}

TEST_F(PrefsTest, AFailedSaveSaysWhy) {
    // A folder now holds the name the settings file needs, so the save has nowhere to put its
    // result.
    std::filesystem::create_directory(Prefs::FilePath());
    Debug::ClearCaptured();
    Prefs::SetInt("hiscore", 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(Debug::Contains("settings write error: " + Prefs::FilePath() + ": is a folder"));
    // The player reads it too.
    EXPECT_EQ(ScreenNotice::text(), "settings write error: " + Prefs::FilePath() + ": is a folder");
}

TEST_F(PrefsTest, AFullDiskKeepsTheOldSettingsWholeAndTellsTheReason) {
    test::FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    // The store moves to the small disk, and Reset drops what was held for the former folder. The
    // one-key save must succeed before the disk is filled, as it is the old state that has to
    // survive.
    Application::SetPersistentDataPath(disk.path());
    Prefs::Reset();
    Prefs::SetInt("hiscore", 4);
    ASSERT_TRUE(Prefs::Save());
    disk.Fill();
    // Two thousand keys make the new file much larger than the old one, so it can't fit in the
    // space that the old one takes.
    for (int i = 0; i < 2000; ++i) Prefs::SetInt("key" + std::to_string(i), i);
    Debug::ClearCaptured();
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(Debug::Contains("settings write error: " + Prefs::FilePath() +
                                ": No space left on device"));
    EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath() + ".tmp"));
    Prefs::Reset();
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("hiscore"), 4);
    // Any of the new keys here would mean that part of the failed write reached the settings file.
    EXPECT_FALSE(Prefs::HasKey("key1"));
}

TEST_F(PrefsTest, AReadOnlyFolderFailsTheSave) {
    test::FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.MakeReadOnly());
    Application::SetPersistentDataPath(disk.path());
    Prefs::Reset();
    Debug::ClearCaptured();
    Prefs::SetInt("hiscore", 4);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(Logged(": Read-only file system"));
}

TEST_F(PrefsTest, AKillDuringAWriteLeavesTheOldOrTheNewFileWhole) {
    Prefs::SetInt("generation", 0);
    ASSERT_TRUE(Prefs::Save());
    // Microseconds before the kill, spread so that it can strike at different points of the
    // child's work.
    for (int delayUs : {0, 200, 1000, 3000, 7000}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child loops until it is killed, so it never returns into the test framework. It
            // gives all 3000 keys and "generation" the same number before each save, which lets
            // the parent recognise a file mixed from two saves.
            for (int g = 1;; ++g) {
                for (int i = 0; i < 3000; ++i) {
                    char key[16];
                    std::snprintf(key, sizeof key, "k%d", i);
                    Prefs::SetInt(key, g);
                }
                Prefs::SetInt("generation", g);
                Prefs::Save();
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
        // Waiting for the child to end makes sure that it no longer writes when Load runs, and
        // leaves no zombie process.
        int status = 0;
        ::waitpid(child, &status, 0);
        Debug::ClearCaptured();
        Prefs::Reset();
        Prefs::Load();
        // A kill may leave a temporary file, which Load clears away, but the settings file itself
        // must never be reported as damaged.
        EXPECT_FALSE(Logged("settings file " + Prefs::FilePath())) << delayUs;
        EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath() + ".bad")) << delayUs;
        EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath() + ".tmp")) << delayUs;
        // A whole generation: every key carries the same number as "generation".
        int g = Prefs::GetInt("generation", -1);
        EXPECT_GE(g, 0);
        // Generation 0 is the file saved before the first fork and has no "k" keys. In later files
        // "k2999", the last key set in the loop, must match.
        if (g > 0) {
            EXPECT_EQ(Prefs::GetInt("k2999", -1), g) << delayUs;
        }
    }
}

TEST(ApplicationTest, OnlyWebAndStoreAddressesOpen) {
    EXPECT_TRUE(Application::IsOpenableUrl("https://example.org/privacy"));
    EXPECT_TRUE(Application::IsOpenableUrl("market://details?id=org.blockyard.game"));
    EXPECT_FALSE(Application::IsOpenableUrl("file:///etc/passwd"));
    EXPECT_FALSE(Application::IsOpenableUrl("https://"));
    EXPECT_FALSE(Application::IsOpenableUrl("https://a b"));
    EXPECT_FALSE(Application::IsOpenableUrl("--help"));
    EXPECT_EQ(Application::LanguageFromLocale("de_DE.UTF-8"), "German");
    EXPECT_EQ(Application::LanguageFromLocale("xx"), "Unknown");
}

}  // namespace
}  // namespace by
