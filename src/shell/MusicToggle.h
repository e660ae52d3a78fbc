#pragma once
#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class AudioSource;
class Image;

// The music switch: a button that carries the music's audio source. Pressed means muted; the
// choice is kept under "musicOff", and unmuting gives back the volume the scene set.
class MusicToggle : public Component, public IPointerDownHandler {
  public:
    bool is_pressed = false;
    TexturePtr image_pressed;
    TexturePtr image_released;
    AudioSource* musicSource = nullptr;
    Image* image = nullptr;
    float volume = 1.0f;

    void Start() override;
    void UpdateState(bool engaged);
    void OnPointerDown(PointerEventData& eventData) override;
};

}  // namespace by
