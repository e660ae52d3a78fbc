#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace by {

// Cuts everything drawn on its element and below it to the element's rectangle, and keeps the
// pointer from reaching the parts cut away: the viewport of a scroll view. Masks inside masks
// cut to the overlap of all of them. The cut is the smallest screen rectangle around the
// element, so a turned mask cuts to its upright bounds.
class RectMask2D : public Component {
  public:
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
