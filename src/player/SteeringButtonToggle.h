#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class Image;

// An on-screen toggle: each press flips it and shows the picture of the new state.
class SteeringButtonToggle : public Component, public IPointerDownHandler {
  public:
    bool is_pressed = false;  // may be preset by the scene
    TexturePtr image_pressed;
    TexturePtr image_released;
    Image* image = nullptr;

    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    void ShowState();
};

}  // namespace by
