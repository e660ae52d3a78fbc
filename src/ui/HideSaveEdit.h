#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace by {

// Sits on a developer-only control: outside the development mode the control removes itself
// when it starts, so players never see it.
class HideSaveEdit : public Component {
  public:
    void Start() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
