/*
 * Checks which language the application reports, given the system's list of preferred locales and
 * the locale environment variables. SetUp clears the variables and resets the run state, so each
 * test starts with neither source and adds what it needs; TearDown puts the variables back and
 * resets the state again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/RunState.h"

namespace by {
namespace {

// The locale variables of the test, put back as they were afterwards.
class SystemLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* var : kVars) {
            const char* v = std::getenv(var);
            // Copies the text, as getenv's pointer may not outlive a later setenv. An empty
            // optional marks a variable that was unset. One entry is pushed per variable, so
            // saved_[i] belongs to kVars[i].
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(var);
        }
        RunState::ResetAll();
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
        RunState::ResetAll();
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::optional<std::string>> saved_;
};

struct LanguageCase {
    const char* what;
    std::vector<std::string> preferred;  // as the window layer read them from the system
    const char* lang;                    // the LANG variable, or null
    const char* language;
};

class PreferredLanguageTest : public SystemLanguageTest,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PreferredLanguageTest, TheSystemsListComesFirstAndTheVariablesAfter) {
    const LanguageCase& c = GetParam();
    if (c.lang) setenv("LANG", c.lang, 1);
    Application::SetPreferredLocales(c.preferred);
    EXPECT_EQ(Application::systemLanguage(), c.language);
}

// An unknown entry is passed over, so xx then pt_BR gives Portuguese although LANG says French;
// the variables count when the list yields nothing. The what text becomes part of the test's name,
// so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Lists, PreferredLanguageTest,
    ::testing::Values(
        LanguageCase{"ListBeatsVariables", {"de_DE", "en_US"}, "fr_FR.UTF-8", "German"},
        LanguageCase{"FirstKnownOfTheList", {"xx", "pt_BR"}, "fr_FR.UTF-8", "Portuguese"},
        LanguageCase{"LanguageWithoutCountry", {"ja"}, nullptr, "Japanese"},
        LanguageCase{"NoneKnownFallsBackToTheVariables", {"xx_YY"}, "fr_FR.UTF-8", "French"},
        LanguageCase{"EmptyListFallsBackToTheVariables", {}, "nl_NL", "Dutch"},
        LanguageCase{"NothingAtAll", {}, nullptr, "Unknown"},
        LanguageCase{"PosixLocaleIsNoLanguage", {}, "C", "Unknown"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SystemLanguageTest, TheListIsForgottenWithTheRun) {
    setenv("LANG", "it_IT.UTF-8", 1);
    Application::SetPreferredLocales({"sv_SE"});
    ASSERT_EQ(Application::systemLanguage(), "Swedish");
    // LANG stays set, so the change from Swedish to Italian comes from losing the list alone.
    RunState::ResetAll();
    EXPECT_EQ(Application::systemLanguage(), "Italian");
}

}  // namespace
}  // namespace by
