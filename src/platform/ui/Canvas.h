#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace by {

// A screen-space surface for interface elements. On a root object it covers the whole screen
// (its RectTransform is driven: centred, screen-sized in reference units, scaled by the scale
// factor) and its children are laid out inside it. Canvases are drawn in the order of their
// sortingOrder, lower first, and the pointer reaches higher ones first; equal orders keep the
// order in which the canvases were made. A Canvas below another element is laid out as an
// ordinary element and drawn with the canvas above it.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    // Screen pixels per reference unit when the object has no CanvasScaler.
    float constantScaleFactor = 1.0f;

    Canvas();
    Canvas(const Canvas& o);
    ~Canvas() override;
    Canvas& operator=(const Canvas&) = delete;

    // Screen pixels per reference unit: the CanvasScaler's result for the current screen, or
    // constantScaleFactor.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // Every canvas alive, in the order made: the interface finds its canvases here instead of
    // searching every object of the scenes each frame.
    static const std::vector<Canvas*>& Live();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
