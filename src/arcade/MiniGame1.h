#pragma once
#include "arcade/MyGame.h"

namespace by {

// The bulldozer game. Its per-state hooks are empty: rocks, scoring and driving live in
// Exec, RockSensor and Bulldozer, which read the state themselves.
class MiniGame1 : public MyGame {
  public:
    void MyGameAwake() override {}
    void MyGameStart() override;
    void OnStartButton() override;
    // The continue itself is Exec's; this only notes that a reward came.
    void OnReward() override;

    void UpdateReady() override {}
    void UpdateRunning() override {}
    void UpdateCrash() override {}
    void UpdateGameOver() override {}

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
