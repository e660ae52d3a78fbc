#pragma once
#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace by {

class RectTransform;

// A value between minValue and maxValue (0 to 1 by default) set by pressing on the track or
// dragging the handle. The fill's anchors and the handle's anchors follow the value; the
// handle moves within its parent's rectangle (the slide area). While selected, the direction
// keys along its axis step the value (a tenth of the range, or 1 for whole numbers); the keys
// across it move the selection on.
class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler,
               public IMoveHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& o);

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnMove(MoveEventData& eventData) override;
    void RefreshLook() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    bool Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    RectTransform* fill() const;
    RectTransform* handle() const;
    RectTransform* slideArea() const;
    bool horizontal() const;
    bool reversed() const;

    float value_ = 0.0f;
    Vector2 pressOffset_;
    std::string fillPath_, handlePath_;
};

}  // namespace by
