#pragma once
#include <string>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// The level's number and the score that opens the next level. A game that ends at or above
// the target stores "maxlevel" as the next level (never lowering it) and writes the
// settings to disk at once.
class LevelGoal : public Component {
  public:
    static inline LevelGoal* instance = nullptr;
    static inline const RunStateReset runStateReset{"LevelGoal", [] { instance = nullptr; }};
    static constexpr const char* kMaxLevelKey = "maxlevel";

    int level = 1;
    int target_score = 30;

    void Awake() override;
    void OnDestroy() override;

    // "level_" and the next number is in the build list.
    bool NextLevelExists() const;
    bool Reached(int score) const { return score >= target_score; }
    // At game over: true when this score opened the next level (now or before).
    bool RecordResult(int score) const;
    // What the ready canvas says and what the game-over canvas says for this score.
    std::string TargetText() const;
    std::string ResultText(int score) const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
