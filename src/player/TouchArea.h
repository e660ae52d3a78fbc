#pragma once
#include <memory>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace by {

// The look area: holds the latest drag movement in screen pixels, which the player
// controller turns the view by on every frame until the next drag or the release.
class TouchArea : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IInitializePotentialDragHandler,
                  public IDragHandler {
  public:
    static inline TouchArea* instance = nullptr;
    static inline const RunStateReset runStateReset{"TouchArea", [] { instance = nullptr; }};

    Vector2 delta_pos;

    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    // Small aiming moves count from the first pixel: no drag threshold on the look area.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // A hidden area gets no pointer up; without this the view would keep turning.
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
