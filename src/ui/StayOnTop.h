#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace by {

// Keeps an interface element above the siblings that other scene code adds after it (a look
// area over the whole panel would otherwise hide it and take its taps): when the element
// first wakes, the scene is built, and it moves itself to the end of its parent's children.
class StayOnTop : public Component {
  public:
    void Awake() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
