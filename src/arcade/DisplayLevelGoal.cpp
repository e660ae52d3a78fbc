/*
 * Fills its label once from LevelGoal, with the target or, at game over, the result. Without a
 * LevelGoal the label is emptied.
 */
#include "arcade/DisplayLevelGoal.h"

#include "arcade/LevelGoal.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "world/GlobalVars.h"

namespace by {

void DisplayLevelGoal::Awake() {
    if (!tmp) tmp = gameObject().GetComponent<Text>();
    LevelGoal* goal = LevelGoal::instance;
    if (!goal) {
        if (tmp) tmp->text.clear();
        return;
    }
    // Outside the label check, so the result is recorded even with no label to write to.
    if (at_game_over) goal->RecordResult(GlobalVars::score);
    if (tmp) tmp->text = at_game_over ? goal->ResultText(GlobalVars::score) : goal->TargetText();
}

}  // namespace by
