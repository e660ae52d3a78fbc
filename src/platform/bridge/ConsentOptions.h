#pragma once
#include <optional>
#include <string>

namespace by {

class CommandLine;

// How the desktop consent library is set up for a run.
struct ConsentOptions {
    // The answer given at once, without the form (--consent): one of the library's five
    // texts, or "" for no answer at all (--consent none). nullopt: ask the user.
    std::optional<std::string> fixedAnswer;
    // Whether the user is in the region where consent is asked: the setting
    // "consent_region" (1 in it, 0 outside; absent: in it).
    bool inConsentRegion = true;

    // personalized, non-personalized, outside-region, form-error, none -> the answer; nullopt
    // for any other text.
    static std::optional<std::string> AnswerFor(const std::string& option);
    static ConsentOptions FromRun(const CommandLine& cmd);
};

}  // namespace by
