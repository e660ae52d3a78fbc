#pragma once
#include "platform/core/Component.h"

namespace by {

// The game-over canvas's restart: the active scene again, by its name.
class CanvasUI : public Component {
  public:
    static void RestartGame();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
