#pragma once
#include "platform/core/Component.h"

namespace by {

// Feeds the gauge beside it with how full the platform is.
class CountRocksPB : public Component {
  public:
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
