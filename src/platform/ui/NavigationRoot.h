#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace by {

class Selectable;

// Opts a menu panel in to keyboard and gamepad navigation. While it is shown and holds a
// widget that can be used, the first navigation key (arrows, Tab, the D-pad or the left
// stick) selects its first widget and shows the focus; from then on the keys move the focus
// among the widgets below it and never out of it. Without a root, the keys are left alone
// until game code selects a widget (EventSystem::SetSelectedGameObject).
class NavigationRoot : public Component {
  public:
    NavigationRoot() = default;
    NavigationRoot(const NavigationRoot& o);

    // Arrow moves at the edge come round from the far side (Tab always does).
    bool wrapAround = false;

    // The widget selected first: the set one while it can be used, else the first in reading
    // order (rows from the top, left to right).
    Selectable* firstSelected() const;
    // Must be below this element; null returns to reading order.
    void SetFirstSelected(Selectable* s);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    // Kept as a path below this element, so that a widget going away leaves nothing behind
    // and a copy of the panel finds its own widget.
    std::string firstPath_;
};

}  // namespace by
