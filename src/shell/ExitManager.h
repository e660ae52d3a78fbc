#pragma once
#include "platform/core/Component.h"

namespace by {

// Sits on the exit popup: the game behind it crawls (it does not stop, so its music and
// animations still move a little) until the player leaves or goes back.
class ExitManager : public Component {
  public:
    void Awake() override;
    void Start() override;
    // Writes the settings, then ends the run.
    void ExitApp();
    void Back();
};

}  // namespace by
