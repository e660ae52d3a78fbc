#pragma once
#include "platform/core/Component.h"

namespace by {

class GameObject;

// Puts the player's settings into effect in its scene: at the start and again whenever one
// changes. What a scene lacks (a world camera, the chunk streamer, the player) is left out.
class ApplySettings : public Component {
  public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Apply();

  private:
    int applied_ = -1;
    int appliedSide_ = 0;
    bool based_ = false;
    float baseX_ = 0.0f, baseY_ = 0.0f, baseStickPitch_ = 0.0f;
    // The scene's own view, for settings not chosen (or deleted since).
    float baseFov_ = -1.0f;
    int baseAcross_ = -1;
};

}  // namespace by
