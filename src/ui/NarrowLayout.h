#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace by {

class RectTransform;

// Two arrangements of a panel's parts, one for a wide canvas and one for a narrow one (a
// portrait phone, a small window): side by side where there is room, one above the other
// where there is not. Sits on the panel, whose width in canvas units decides, and moves and
// sizes the parts before each layout.
class NarrowLayout : public Component {
  public:
    struct Part {
        RectTransform* rect = nullptr;
        Vector2 wide_position, wide_size;
        Vector2 narrow_position, narrow_size;
    };
    std::vector<Part> parts;
    // The least panel width, in canvas units, that the wide arrangement needs.
    float wide_width = 0.0f;

    void LateUpdate() override;
    bool narrow() const { return narrow_; }
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    bool narrow_ = false;
    bool applied_ = false;
};

}  // namespace by
