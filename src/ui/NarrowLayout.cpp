/*
 * Compares the panel's width with wide_width and rewrites the parts only when the outcome changes.
 */
#include "ui/NarrowLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace by {

void NarrowLayout::LateUpdate() {
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    bool narrow = self->rect().width < wide_width;
    // narrow_ starts false, so without applied_ a panel that starts wide would not be arranged.
    if (applied_ && narrow == narrow_) return;
    narrow_ = narrow;
    applied_ = true;
    for (const Part& p : parts) {
        if (!p.rect) continue;
        p.rect->SetAnchoredPosition(narrow ? p.narrow_position : p.wide_position);
        p.rect->SetSizeDelta(narrow ? p.narrow_size : p.wide_size);
    }
}

}  // namespace by
