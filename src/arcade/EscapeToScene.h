#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

// Escape (or a pad's Start) leaves the level for another scene at once.
class EscapeToScene : public Component {
  public:
    std::string scene = "game";

    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
