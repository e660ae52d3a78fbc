#pragma once
#include "platform/core/Component.h"

namespace by {

// The arcade's per-state frame hook: every frame one of the four hooks runs, chosen by
// GlobalVars::gameState. Values outside the four states run none.
class MyGameState : public Component {
  public:
    void Update() override;

    virtual void UpdateReady() = 0;
    virtual void UpdateRunning() = 0;
    virtual void UpdateCrash() = 0;
    virtual void UpdateGameOver() = 0;
};

}  // namespace by
