#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace by {

float Canvas::scaleFactor() const {
    float s = constantScaleFactor;
    if (const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>())
        s = scaler->ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height),
                             Screen::dpi);
    return std::max(s, 1e-4f);
}

bool Canvas::isRootCanvas() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt && !rt->parentRect();
}

}  // namespace by
