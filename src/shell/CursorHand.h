#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventHandlers.h"

namespace by {

// A pointing hand while the mouse is over the object.
class CursorHand : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    static constexpr Vector2 kHotSpot{120.0f, 20.0f};
    TexturePtr cursorTexture;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

  private:
    bool shown_ = false;
};

}  // namespace by
