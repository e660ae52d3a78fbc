#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace by {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return scaleFactor;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * match);
}

}  // namespace by
