#pragma once
#include <vector>

#include "platform/render/Draw2D.h"

namespace by {

class RectTransform;

// The ring drawn round the widget that shows the keyboard and gamepad focus, in the house
// colours (Style::kFocus inside a Style::kFocusRim rim), just outside its rectangle so that
// it never covers the widget's label, its corners rounded like the house's buttons. The
// interface's layout pass draws it over the widget and what lies below it.
class FocusHighlight {
  public:
    // Quads of the ring round an element, faded by alpha (the canvas groups above it).
    static void Append(const RectTransform& rt, float alpha, std::vector<Quad2D>& out);
};

}  // namespace by
