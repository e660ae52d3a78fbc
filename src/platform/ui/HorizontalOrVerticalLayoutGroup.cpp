/*
 * Lays children out along one axis, with vertical_ choosing which. Arrange maps width and height
 * to "along" and "cross" once, works out every child's size along the axis, then walks the
 * children from the aligned start and passes each place to SetChild.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/RectTransform.h"

namespace by {

void HorizontalOrVerticalLayoutGroup::WatchSettings(ChangeWatch& w) const {
    LayoutGroup::WatchSettings(w);
    w.Add(spacing);
    w.Add(childControlWidth);
    w.Add(childControlHeight);
    w.Add(reverseArrangement);
    w.Add(vertical_);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty()) return;
    // Only this local list is turned round, so the order of the children themselves does not
    // change.
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    Rect r = self->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float inner = vertical_ ? innerH : innerW;
    float cross = vertical_ ? innerW : innerH;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    // Along the axis: 0 at the start (left, or top for a column) to 1 at the end.
    float alongFraction =
        vertical_ ? 1.0f - VerticalFraction(childAlignment) : HorizontalFraction(childAlignment);
    float crossFraction =
        vertical_ ? HorizontalFraction(childAlignment) : 1.0f - VerticalFraction(childAlignment);
    size_t n = kids.size();
    float gaps = spacing * static_cast<float>(n - 1);
    // Room 320 with spacing 10 and 3 children leaves (320 - 20) / 3 = 100 each. Gaps wider than
    // the room give size 0, not a negative one.
    float shared = std::max(0.0f, (inner - gaps) / static_cast<float>(n));

    std::vector<float> sizes;
    float total = gaps;
    for (RectTransform* k : kids) {
        Rect kr = k->rect();
        float s = controlAlong ? shared : (vertical_ ? kr.height : kr.width);
        sizes.push_back(s);
        total += s;
    }
    // Children that share the room normally fill it, which makes this 0 whatever the alignment.
    // When they need more than the room the value is negative for centre or end alignment, and the
    // block sticks out past the start.
    float pos = (inner - total) * alongFraction;
    for (size_t i = 0; i < n; ++i) {
        Rect kr = kids[i]->rect();
        float cs = controlCross ? cross : (vertical_ ? kr.width : kr.height);
        // A controlled child spans the whole cross room, so there is nothing left to align.
        float cp = controlCross ? 0.0f : (cross - cs) * crossFraction;
        if (vertical_)
            SetChild(*kids[i], padding.left + cp, padding.top + pos, cs, sizes[i]);
        else
            SetChild(*kids[i], padding.left + pos, padding.top + cp, sizes[i], cs);
        pos += sizes[i] + spacing;
    }
}

}  // namespace by
