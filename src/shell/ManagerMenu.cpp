#include "shell/ManagerMenu.h"

#include "platform/app/Prefs.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "shell/ConfirmPopup.h"
#include "shell/ShellText.h"
#include "shell/StaticVars.h"

namespace by {

void ManagerMenu::ResetStats() {
    ConfirmPopup* popup = ConfirmPopup::Find();
    if (!popup) return;
    popup->ConfirmCall([this] { ResetStatsYes(); }, ShellText::Get("reset stats?"));
}

void ManagerMenu::ResetStatsYes() {
    StaticVars::maxLevel = 1;
    // Keeping the stored progress would undo the reset at the next start.
    Prefs::DeleteKey("maxlevel");
    Prefs::Save();
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

}  // namespace by
