/*
 * Collects the children a layout may arrange and writes a placement back to each, touching only
 * the values that differ.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/RectTransform.h"

namespace by {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        if (go.destroyed() || !go.activeSelf()) continue;
        if (RectTransform* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::WatchSettings(ChangeWatch& w) const {
    w.Add(padding);
    w.Add(childAlignment);
}

// Turns a top-left, y-down rectangle into an anchored position at the child's pivot. With x 10, y
// 20, size 100 by 40 and pivot (0.5, 0.5) the position is (60, -40).
void LayoutGroup::SetChild(RectTransform& child, float x, float y, float w, float h) {
    Vector2 corner{0, 1};
    if (child.anchorMin() != corner || child.anchorMax() != corner)
        child.SetAnchors(corner, corner);
    Vector2 size{w, h};
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    Vector2 p = child.pivot();
    Vector2 pos{x + w * p.x, -(y + h * (1.0f - p.y))};
    if (child.anchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

}  // namespace by
