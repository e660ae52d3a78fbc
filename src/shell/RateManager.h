#pragma once
#include "platform/core/Component.h"

namespace by {

// Sits on the rate popup.
class RateManager : public Component {
  public:
    // Opens the game's store page; the question is not asked again.
    void Rate();
    // Closes the popup; it comes again in a later run.
    void Later();
    // The question is not asked again.
    void No();
};

}  // namespace by
