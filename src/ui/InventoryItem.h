#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class RectTransform;
class Transform;

// One item of the inventory, a picture in a box: a block (its atlas cell) or a placeable
// object. Pressed and dragged, it follows the pointer; released over an empty box it moves
// there, over a full one it springs back, outside every box it goes. A tap while the running
// game is shown places its block at the aim, or fills the builder's box.
class InventoryItem : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    int num = 1;
    bool standalone = false;
    Rect r;
    int uvx = 0, uvy = 0;
    float size = 0.0f;
    float uvxmin = 0.0f, uvymin = 0.0f;
    bool drag = false;
    RectTransform* rt = nullptr;
    Transform* generator_transform = nullptr;
    Vector2 startPos;
    bool destroy = false;
    bool npc = false;

    void Start() override;
    // Shows the block's atlas cell.
    void SetUV();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    // The copy a palette box refills itself with keeps what the item is and where it rests.
    std::unique_ptr<Component> Clone() const override;

  private:
    // Numbers a palette item from its row's and box's names; false when it names nothing.
    bool NumberFromNames();
    // Numbers an object item from the name of its box's parent; false when it names nothing.
    bool NumberObjectFromNames();
    void FollowPointer(Vector2 screen);
};

}  // namespace by
