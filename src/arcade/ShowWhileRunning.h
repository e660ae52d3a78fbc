#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace by {

class GameObject;

// Shows its objects (the driving controls) only while a game runs: they would be in the way
// of the ready and game-over canvases' buttons.
class ShowWhileRunning : public Component {
  public:
    std::vector<GameObject*> shown;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    void Apply();
};

}  // namespace by
