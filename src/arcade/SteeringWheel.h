#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class Image;

// An on-screen wheel turned by dragging round its centre. It turns less than max_angle
// either way, and back to the middle by itself once let go. Positive turns are
// counter-clockwise on the screen.
class SteeringWheel : public Component,
                      public IPointerDownHandler,
                      public IInitializePotentialDragHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
  public:
    Image* image = nullptr;
    float prev_angle = 0.0f;
    bool released = true;
    float total_angle = 0.0f;
    float lerp_angle = 0.0f;
    float return_speed = 300.0f;
    float max_angle = 360.0f;

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Letting go when the wheel leaves the screen: no pointer up would come.
    void OnDisable() override;

    // Degrees in (0, 360] of the line from startingPoint to endingPoint, counter-clockwise
    // from the screen's right.
    static float PointPairToBearingDegrees(Vector2 startingPoint, Vector2 endingPoint);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    float BearingOf(Vector2 pointer) const;
    void ShowTurn();
};

}  // namespace by
