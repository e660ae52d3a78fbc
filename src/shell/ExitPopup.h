#pragma once
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

// On a main screen the back key first closes the settings or how-to-play popup, then asks
// whether to leave the game; while that question is open it does nothing more.
class ExitPopup : public Component {
  public:
    Template exitPfb;

    void Update() override;
};

}  // namespace by
