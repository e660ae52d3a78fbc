#pragma once
#include <memory>

#include "platform/ui/LayoutGroup.h"

namespace by {

// Children in a row (horizontal) or a column (vertical), spacing apart. With child control
// along the axis the children share the room equally; otherwise each keeps its own size and
// the block sits by childAlignment. Across the axis a controlled child fills the room, an
// uncontrolled one keeps its size and is aligned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void Arrange() override;
    void WatchSettings(ChangeWatch& watch) const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

  private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
