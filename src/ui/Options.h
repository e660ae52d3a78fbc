#pragma once
#include "platform/core/Component.h"

namespace by {

class GameObject;
class Light;

// The shadows switch: the scene's main light casts hard shadows or none, and the choice is
// kept under "shadows" across runs. The switch's button carries a two-caption toggle that
// shows the state.
class Options : public Component {
  public:
    Light* light = nullptr;
    GameObject* button_lights = nullptr;

    // Applies the stored choice.
    void Awake() override;
    void Start() override;
    // After the stored settings were deleted: no shadows, as a first run has it.
    void RestoreDefault();
    void ToggleShadows();
};

}  // namespace by
