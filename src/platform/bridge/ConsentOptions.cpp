/*
 * Works out a run's consent set-up from the command line and the saved settings.
 */
#include "platform/bridge/ConsentOptions.h"

#include "platform/app/CommandLine.h"
#include "platform/app/Prefs.h"

namespace by {

std::optional<std::string> ConsentOptions::AnswerFor(const std::string& option) {
    if (option == "personalized") return "PERSONALIZED";
    if (option == "non-personalized") return "NON_PERSONALIZED";
    if (option == "outside-region") return "NON_EEAORUNKNOWN";
    if (option == "form-error") return "FORM_ERROR";
    if (option == "none") return "";
    return std::nullopt;
}

ConsentOptions ConsentOptions::FromRun(const CommandLine& cmd) {
    ConsentOptions o;
    // An unknown text gives nullopt, the same as no option at all, so the user is asked; "none"
    // gives an empty answer, which is a value and keeps the form away.
    if (auto v = cmd.Get("--consent")) o.fixedAnswer = AnswerFor(*v);
    o.inConsentRegion = Prefs::GetInt("consent_region", 1) != 0;
    return o;
}

}  // namespace by
