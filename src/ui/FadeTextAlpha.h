#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace by {

// Fades the text label on its own object from its colour to fully transparent over
// fade_time seconds, then removes the whole object.
class FadeTextAlpha : public Component {
  public:
    Color clr_start;
    Color clr_end;
    float fade_time = 0.0f;  // the scene sets it on every fading label
    float perc = 0.0f;       // fraction of the fade done
    float timer = 0.0f;

    void Start() override;
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
