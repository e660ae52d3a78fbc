#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace by {

// Decides how many screen pixels one reference unit of a canvas takes, so that one layout fits
// a phone and a desktop window.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The screen size the layout was made for.
    Vector2 referenceResolution{1280.0f, 720.0f};
    // 0 follows the width, 1 the height, in between a blend on a logarithmic scale (so that
    // a screen twice as wide and half as high keeps scale 1 at 0.5).
    float matchWidthOrHeight = 0.5f;
    // ConstantPixelSize: pixels per unit.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: never so large that the canvas is less than fitMinimum reference
    // units across or up, so a portrait phone or a small window shows all of a layout made
    // for landscape. Wider screens keep the blend.
    bool fitInside = false;
    Vector2 fitMinimum{1280.0f, 612.0f};
    // ...but never so small that a target this many units across comes out under
    // minTouchDp density-independent pixels (a thumb's width). 0: no such floor.
    float touchUnits = 0.0f;
    float minTouchDp = 48.0f;

    // Pixels per reference unit on a screen of that size and density (dots per inch; 160 is
    // one pixel a density-independent pixel).
    float ScaleFor(float screenWidth, float screenHeight, float dpi = 160.0f) const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
