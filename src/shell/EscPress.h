#pragma once
#include "platform/core/Component.h"

namespace by {

// In a level: the back key asks whether to go back to the menu.
class EscPress : public Component {
  public:
    void Update() override;
    void ConfirmGoBack();
    void ConfirmYes();
};

}  // namespace by
