/*
 * Computes the scale from the screen's size and density, falling back to scaleFactor when a size
 * is not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace by {

float CanvasScaler::ScaleFor(float w, float h, float dpi) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return scaleFactor;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    // A 2560 x 720 screen against 1280 x 720 gives logs 1 and 0; a match of 0.5 yields 2^0.5,
    // about 1.41.
    float scale = std::exp2(lw + (lh - lw) * match);
    if (fitInside && fitMinimum.x > 0 && fitMinimum.y > 0)
        scale = std::min({scale, w / fitMinimum.x, h / fitMinimum.y});
    // This comes last, so the touch floor wins over the fit: 48 dp at 320 dpi is 96 pixels, and 80
    // units then need at least 1.2.
    if (touchUnits > 0.0f && dpi > 0.0f)
        scale = std::max(scale, minTouchDp * (dpi / 160.0f) / touchUnits);
    return scale;
}

}  // namespace by
