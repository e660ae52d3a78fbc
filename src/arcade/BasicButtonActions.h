#pragma once
#include "platform/core/Component.h"

namespace by {

// What the arcade canvases' buttons call.
class BasicButtonActions : public Component {
  public:
    // Sends "OnStartButton" to the object tagged "Exec"; nothing happens without one.
    static void StartGame();
    // Loads the active scene again by its name.
    static void RestartScene();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
