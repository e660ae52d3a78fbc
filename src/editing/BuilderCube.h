#pragma once

#include "platform/core/Component.h"

namespace by {

// On each cube of a builder template: keeps it on a whole-number cell (halves to the even
// neighbour) and its name the bare block name ("leaves (3)" becomes "leaves"), so the
// template imports cleanly however it was laid out.
class BuilderCube : public Component {
  public:
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
