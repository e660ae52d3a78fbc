#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class Graphic;

// The base of widgets the player presses (Button, Slider): clickable or not, and a colour
// tint on its target graphic for the normal, hovered, pressed and disabled looks. Each
// pointer that presses it counts, so two fingers can hold two widgets at once.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
        Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
        Color disabledColor{0.62f, 0.62f, 0.62f, 0.45f};
    };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Selectable() = default;
    Selectable(const Selectable& o);

    bool interactable = true;
    // The graphic whose tint shows the state; the object's own graphic when not set. It must
    // be on this object or below it.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    // The own flag and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return !pressedBy_.empty(); }
    bool isHovered() const { return !hoveredBy_.empty(); }
    State currentState() const;
    Graphic* resolvedTargetGraphic() const;

    // Applies the state's tint to the target graphic, and a disabled widget's fading to the
    // other graphics below it (the layout pass calls it every frame).
    virtual void RefreshLook();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    std::set<int> pressedBy_;
    std::set<int> hoveredBy_;
    std::string targetPath_;  // a copy finds its own target graphic by this path
};

}  // namespace by
