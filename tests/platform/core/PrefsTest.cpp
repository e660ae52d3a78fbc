#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using PrefsTest = test::EngineTest;

TEST_F(PrefsTest, HasGetSetDelete) {
    EXPECT_FALSE(Prefs::HasKey("shadows"));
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
    Prefs::Reset();
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("hiscore"), 17);
    EXPECT_TRUE(Prefs::HasKey("rated"));
}

TEST_F(PrefsTest, DamagedFileGivesEmptyStoreAndOneLogLine) {
    for (const char* damaged : {"{\"hiscore\": 5, ", "[1,2]", "{\"a\": \"text\"}", "\x01\x02"}) {
        {
            std::ofstream out(Prefs::FilePath(), std::ios::trunc);
            out << damaged;
        }
        Debug::ClearCaptured();
        Prefs::Load();
        EXPECT_FALSE(Prefs::HasKey("hiscore")) << damaged;
        EXPECT_EQ(Debug::Captured().size(), 1u) << damaged;
    }
    Prefs::SetInt("hiscore", 3);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("hiscore"), 3);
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
