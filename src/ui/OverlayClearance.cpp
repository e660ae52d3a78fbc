/*
 * Each frame, reserves room above the debug overlay down to the lowest bottom edge among the
 * active controls.
 */
#include "ui/OverlayClearance.h"

#include <algorithm>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/render/DebugOverlay.h"
#include "platform/ui/RectTransform.h"

namespace by {

void OverlayClearance::LateUpdate() {
    const float top = static_cast<float>(Screen::height);
    float lowest = top;
    for (RectTransform* r : controls) {
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        lowest = std::min(lowest, r->screenRect().yMin());
    }
    // Screen y grows upwards: at height 1080, a lowest edge of 1000 gives 80 + 6 = 86.
    DebugOverlay::SetTopInset(lowest < top ? top - lowest + gap : 0.0f);
}

void OverlayClearance::OnDisable() {
    DebugOverlay::SetTopInset(0.0f);
}

}  // namespace by
