/*
 * Keeps the number of the next run under "session" and decides from the current one whether to
 * ask.
 */
#include "shell/RatePopup.h"

#include "platform/app/Prefs.h"
#include "platform/core/Object.h"

namespace by {

void RatePopup::Start() {
    if (!firstStart) return;
    firstStart = false;
    FirstStart();
}

void RatePopup::FirstStart() {
    // A first run counts as 1 and stores 2, so runs 3, 6 and 9 may ask.
    int run = Prefs::HasKey("session") ? Prefs::GetInt("session") : 1;
    Prefs::SetInt("session", run + 1);
    Prefs::Save();
    if (run % 3 == 0 && !Prefs::HasKey("rated")) Instantiate(ratePfb);
}

}  // namespace by
