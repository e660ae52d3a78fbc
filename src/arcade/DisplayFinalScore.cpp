/*
 * Settles the record while its canvas is being made. Doing it in Awake lets DisplayHiScore, which
 * reads hiScore in Start, show the new one.
 */
#include "arcade/DisplayFinalScore.h"

#include <string>

#include "arcade/Exec.h"
#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "world/GlobalVars.h"

namespace by {

void DisplayFinalScore::Awake() {
    if (!tmp) tmp = gameObject().GetComponent<Text>();
    // Kept for the badge, since the comparison turns false once hiScore is raised. An equal score
    // is no record.
    bool record = GlobalVars::score > GlobalVars::hiScore;
    if (record) {
        GlobalVars::hiScore = GlobalVars::score;
        Prefs::SetInt(Exec::kHiScoreKey, GlobalVars::hiScore);
        Prefs::Save();
    }
    if (tmp) tmp->text = std::to_string(GlobalVars::score);
    if (hiScoreObject) hiScoreObject->SetActive(record);
}

}  // namespace by
