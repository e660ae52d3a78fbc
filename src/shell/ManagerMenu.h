#pragma once
#include "platform/core/Component.h"

namespace by {

// The menu's progress reset: after a yes, only level 1 is open again, in this run and the next.
class ManagerMenu : public Component {
  public:
    void ResetStats();
    void ResetStatsYes();
};

}  // namespace by
