#pragma once
#include "platform/core/Component.h"

namespace by {

class Text;

// A label that stays until its last second and then fades out.
class FadeOut : public Component {
  public:
    float time = 3.0f;
    Text* text = nullptr;

    void Awake() override;
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
