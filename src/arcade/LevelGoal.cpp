/*
 * Compares a finished game's score with the target and unlocks the following level in the saved
 * settings, provided the build has a scene for it.
 */
#include "arcade/LevelGoal.h"

#include "platform/app/Prefs.h"
#include "platform/core/SceneManager.h"

namespace by {

void LevelGoal::Awake() {
    instance = this;
}

void LevelGoal::OnDestroy() {
    // Another LevelGoal may have registered itself since, so only the registered one clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

bool LevelGoal::NextLevelExists() const {
    return SceneManager::HasScene("level_" + std::to_string(level + 1));
}

bool LevelGoal::RecordResult(int score) const {
    if (!Reached(score) || !NextLevelExists()) return false;
    int next = level + 1;
    // Replaying level 2 with 5 stored leaves the 5: only a higher number is written.
    if (Prefs::GetInt(kMaxLevelKey, 1) < next) {
        Prefs::SetInt(kMaxLevelKey, next);
        Prefs::Save();
    }
    return true;
}

std::string LevelGoal::TargetText() const {
    std::string points = std::to_string(target_score) + " points";
    if (!NextLevelExists()) return "Target: " + points;
    return "Target: " + points + " to unlock level " + std::to_string(level + 1);
}

std::string LevelGoal::ResultText(int score) const {
    if (Reached(score))
        return NextLevelExists() ? "Level " + std::to_string(level + 1) + " unlocked!"
                                 : "Target reached!";
    return "Target: " + std::to_string(target_score) + " points";
}

}  // namespace by
