/*
 * Checks how command line arguments are parsed and how the default data folder is worked out.
 * Parse hands its error back as text, and the tests compare that text whole, so a change of
 * wording or of a range shows here. The folder tests call Application::DefaultDataPath under
 * different values of HOME and XDG_DATA_HOME, which belong to the whole process and so are saved
 * and put back round each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

TEST(CommandLineTest, NumbersOutsideTheirRangeNameTheOptionAndTheRange) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The refusals cover different traps. nan and inf are values a floating point parser accepts,
    // 1e999 overflows a double, and 0.1s has text left after the number. 4294967296 is 2^32, which
    // becomes 0 if cut to 32 bits; 99999999999 fits 64 bits but not 32, and the longer seed fits
    // neither. ' 5' has the leading blank that strtol would skip, and the unknown option's newline
    // must come back escaped.
    for (const Case& c : {
             Case{{"--dt", "nan"}, "--dt: 'nan' is not a number from 0.0001 to 1"},
             Case{{"--dt", "inf"}, "--dt: 'inf' is not a number from 0.0001 to 1"},
             Case{{"--dt", "-1"}, "--dt: '-1' is not a number from 0.0001 to 1"},
             Case{{"--dt", "0"}, "--dt: '0' is not a number from 0.0001 to 1"},
             Case{{"--dt", "1e999"}, "--dt: '1e999' is not a number from 0.0001 to 1"},
             Case{{"--dt", "0.1s"}, "--dt: '0.1s' is not a number from 0.0001 to 1"},
             Case{{"--width", "4294967296"},
                  "--width: '4294967296' is not a whole number from 1 to 16384"},
             Case{{"--height", "0"}, "--height: '0' is not a whole number from 1 to 16384"},
             Case{{"--seed", "99999999999"},
                  "--seed: '99999999999' is not a whole number from -2147483648 to 2147483647"},
             Case{{"--seed", "99999999999999999999999"},
                  "--seed: '99999999999999999999999' is not a whole number from -2147483648 to "
                  "2147483647"},
             Case{{"--frames", "-1"}, "--frames: '-1' is not a whole number from 0 to 2147483647"},
             Case{{"--frames", "1.5"},
                  "--frames: '1.5' is not a whole number from 0 to 2147483647"},
             Case{{"--frames", " 5"}, "--frames: ' 5' is not a whole number from 0 to 2147483647"},
             Case{{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
             Case{{"--frames"}, "--frames needs a value"},
             Case{{"--view-distance", "13"},
                  "--view-distance: '13' is not a whole number from 1 to 12"},
             Case{{"--view-distance", "0"},
                  "--view-distance: '0' is not a whole number from 1 to 12"},
             Case{{"--bogus\n"}, "unknown option: '--bogus\\n'"},
         }) {
        CommandLine cmd;
        EXPECT_EQ(cmd.Parse(c.args), c.error) << c.args[0];
    }
}

TEST(CommandLineTest, TheEdgesOfEachRangeAreAccepted) {
    CommandLine cmd;
    // The seed's value starts with a minus sign and must still be taken as a value, not as another
    // option.
    ASSERT_EQ(cmd.Parse({"--dt", "1", "--width", "16384", "--height", "1", "--seed", "-2147483648",
                         "--frames", "2147483647", "--view-distance", "12"}),
              "");
    EXPECT_EQ(cmd.GetFloat("--dt"), 1.0);
    EXPECT_EQ(cmd.GetInt("--seed"), -2147483648L);
    EXPECT_EQ(cmd.GetInt("--frames"), 2147483647L);
    CommandLine small;
    ASSERT_EQ(small.Parse({"--dt", "0.0001", "--seed", "2147483647", "--view-distance", "1"}), "");
    EXPECT_EQ(small.GetInt("--seed"), 2147483647L);
}

// The environment is the process's: each case sets and restores it.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    // Both names are cleared first because a variable that was unset at the start is not in
    // saved_.
    void TearDown() override {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    static void Set(const char* name, const char* value) {
        // Null stands for an unset variable; setenv itself needs a string.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DataFolderTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    // An absolute XDG_DATA_HOME wins and gets /blockyard added. A relative or unset one gives way
    // to HOME with /.local/share/blockyard, and when HOME is unset or relative too there is no
    // folder, only an error that points to --data-dir.
    for (const Case& c : {
             Case{"/x/data", "/home/p", "/x/data/blockyard"},
             Case{"relative/data", "/home/p", "/home/p/.local/share/blockyard"},
             Case{"", "/home/p", "/home/p/.local/share/blockyard"},
             Case{nullptr, "/home/p", "/home/p/.local/share/blockyard"},
             Case{nullptr, nullptr, ""},
             Case{"relative", "also/relative", ""},
         }) {
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        std::string error;
        EXPECT_EQ(Application::DefaultDataPath(error), c.folder) << (c.xdg ? c.xdg : "-");
        if (c.folder.empty()) {
            EXPECT_NE(error.find("give one with --data-dir DIR"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace by
