#pragma once
#include "platform/core/Component.h"

namespace by {

class Text;

// The best score, as it is once the canvas is made (after a new record was taken in).
class DisplayHiScore : public Component {
  public:
    Text* tmp = nullptr;

    void Start() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
