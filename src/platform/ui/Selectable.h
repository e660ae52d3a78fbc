#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class Graphic;

// The base of widgets the player presses (Button, Slider, Toggle): clickable or not, and a
// colour tint on its target graphic for the normal, hovered, pressed, focused and disabled
// looks. Each pointer that presses it counts, so two fingers can hold two widgets at once.
// Keyboard and gamepad navigation (Navigator) reaches it unless navigable is off; while it
// has the shown focus it takes the selected tint and the focus outline (FocusHighlight).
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
        Color selectedColor{0.92f, 0.92f, 0.92f, 1.0f};
    };
    enum class State { Normal, Highlighted, Selected, Pressed, Disabled };
    // How long a widget pressed from the keyboard or gamepad shows its pressed look.
    static constexpr float kSubmitPressTime = 0.1f;

    Selectable() = default;
    Selectable(const Selectable& o);

    bool interactable = true;
    bool navigable = true;
    // The graphic whose tint shows the state; the object's own graphic when not set. It must
    // be on this object or below it.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    // The own flag and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const;
    bool isHovered() const { return !hoveredBy_.empty(); }
    // The navigation's selection, and that with the focus shown.
    bool isSelected() const;
    bool hasVisibleFocus() const;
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

  protected:
    // Shows the pressed look for a moment: pressed by a key, with no pointer to hold it.
    void ShowSubmitPress();

  private:
    double submitPressUntil_ = -1.0;
    std::set<int> pressedBy_;
    std::set<int> hoveredBy_;
    std::string targetPath_;  // a copy finds its own target graphic by this path
};

}  // namespace by
