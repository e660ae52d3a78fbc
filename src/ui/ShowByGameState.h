#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace by {

class GameObject;

// Shows one set of interface elements before a world has started and another once one runs
// (a menu over the empty sky looks different from one over a world), whichever start mode
// or command started it.
class ShowByGameState : public Component {
  public:
    std::vector<GameObject*> while_ready;
    std::vector<GameObject*> while_running;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace by
