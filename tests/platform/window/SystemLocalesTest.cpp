/*
 * Checks how the locale variables of the environment become the list of locales that chooses the
 * game's language. The fixture saves and unsets the variables, each test sets its own and hands
 * SystemLocales() to Application, and TearDown puts the old values back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/RunState.h"
#include "platform/window/SystemLocales.h"

namespace by {
namespace {

// The system reports the locale of the messages (LC_ALL, LC_MESSAGES or LANG) and then the
// desktop's list of languages (LANGUAGE).
class SystemLocalesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* var : kVars) {
            const char* v = std::getenv(var);
            // An optional keeps an unset variable apart from an empty one, and the string copies
            // the value before unsetenv drops it.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(var);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
        // One test expects "Unknown" before it sets any locales, so a list set by another must not
        // outlive it.
        RunState::ResetAll();
    }
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SystemLocalesTest, TheDesktopsLanguageListReachesTheGameInItsOrder) {
    setenv("LANGUAGE", "pt_BR:de", 1);
    EXPECT_EQ(SystemLocales(), (std::vector<std::string>{"pt_BR", "de"}));
    Application::SetPreferredLocales(SystemLocales());
    EXPECT_EQ(Application::systemLanguage(), "Portuguese");
}

TEST_F(SystemLocalesTest, AnUnknownLocaleGivesWayToTheNextLanguageOfTheList) {
    setenv("LANG", "xx_YY.UTF-8", 1);
    setenv("LANGUAGE", "fi", 1);
    std::vector<std::string> locales = SystemLocales();
    // The codeset after the dot is cut off.
    EXPECT_EQ(locales, (std::vector<std::string>{"xx_YY", "fi"}));
    // The variables alone know no language here.
    EXPECT_EQ(Application::systemLanguage(), "Unknown");
    Application::SetPreferredLocales(locales);
    EXPECT_EQ(Application::systemLanguage(), "Finnish");
}

}  // namespace
}  // namespace by
