#pragma once
#include <memory>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace by {

// The look area: holds the latest drag movement in screen pixels, which the player
// controller turns the view by on every frame until the next drag or the release. With
// "Look follows the finger" the view turns only in frames in which the pointer moved, as a
// mouse drag is expected to; a finger keeps the view turning while it rests unless the
// player chooses otherwise.
class TouchArea : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IInitializePotentialDragHandler,
                  public IDragHandler {
  public:
    static inline TouchArea* instance = nullptr;
    static inline const RunStateReset runStateReset{"TouchArea", [] { instance = nullptr; }};

    Vector2 delta_pos;
    // The stored choice: 2 (or absent), a mouse drag follows and a finger keeps turning; 1
    // both follow; 0 neither.
    static constexpr const char* kFollowKey = "look_follows_finger";

    // Movement of this frame from a drag or the captured mouse.
    void Moved(Vector2 delta);
    // What the view turns by this frame.
    Vector2 LookDelta() const;
    // Whether a drag by this pointer turns only while it moves, from the stored choice.
    static bool Follows(bool mouse);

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

  private:
    long drag_frame_ = -1;  // the frame of the last movement
    bool follows_ = false;  // the pressing pointer's rule
};

}  // namespace by
