#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class Image;

// An on-screen hold button: pressed while the pointer that went down on it stays down, with
// a picture for each state.
class SteeringButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool is_pressed = false;
    // The frame of the last press: a tap that goes down and up between two frames still
    // counts for the frame that saw it.
    long pressed_frame = -1;
    TexturePtr image_pressed;
    TexturePtr image_released;
    Image* image = nullptr;

    // Held now, or pressed at any moment of this frame.
    bool PressedThisFrame() const;

    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // A hidden button gets no pointer up: it must not stay held while nobody can see it.
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    void Show(const TexturePtr& picture);
};

}  // namespace by
