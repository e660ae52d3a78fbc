#pragma once
#include "platform/core/Template.h"

namespace by {

// The shell's popups, each its own canvas over the screen it opens on.
Template MakeExitPopupTemplate();     // ExitManager: "Stay" / "Quit"
Template MakeConfirmPopupTemplate();  // ConfirmManager: caption, "Yes" / "No"
Template MakeRatePopupTemplate();     // RateManager: "Rate now" / "Later" / "No, thanks"
Template MakeHowToPlayTemplate();     // the world's, the builder's and the arcade's controls

}  // namespace by
