/*
 * Keeps a list of living canvases and works out their scale and whether they are roots.
 * Constructors append and the destructor erases in place, so the list stays in creation order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace by {

namespace {
// Not a run-wide value to reset: it lists what is alive, and canvases leave it as they go.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> live;
    return live;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

// A copy must register too: otherwise its destructor would find nothing and erase the end
// iterator, which is undefined.
Canvas::Canvas(const Canvas& o)
    : Component(o), sortingOrder(o.sortingOrder), constantScaleFactor(o.constantScaleFactor) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& live = Registry();
    live.erase(std::find(live.begin(), live.end(), this));
}

const std::vector<Canvas*>& Canvas::Live() {
    return Registry();
}

float Canvas::scaleFactor() const {
    float s = constantScaleFactor;
    if (const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>())
        s = scaler->ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height),
                             Screen::dpi);
    // Zero and negative scales become 0.0001, so that dividing by the result stays possible.
    return std::max(s, 1e-4f);
}

bool Canvas::isRootCanvas() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // Without a RectTransform the canvas does not count as a root.
    return rt && !rt->parentRect();
}

}  // namespace by
