#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace by {

// The desktop's save and load keys beside the panels' buttons: F5 saves the running world
// into the data folder, F9 loads the saved one and goes to the running game. Sits on the
// world core's scene object.
class SaveKeys : public Component {
  public:
    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
