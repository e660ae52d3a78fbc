#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace by {

class ChangeWatch;
class RectTransform;

// Arranges the active children of its element (their anchors, size and position are driven:
// anchored to the top-left corner). The layout pass arranges before it places the children,
// so children added at run time take their place in the same frame's drawing.
class LayoutGroup : public Component {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange() = 0;
    // Adds every setting Arrange reads (besides the rectangles and children it finds) to a
    // watch; subclasses add theirs after these.
    virtual void WatchSettings(ChangeWatch& watch) const;

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // Active children that have a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Places a child by its rectangle: x from the left edge and y down from the top edge of
    // this element, in local units.
    static void SetChild(RectTransform& child, float x, float yFromTop, float width, float height);
};

}  // namespace by
