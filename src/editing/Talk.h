#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace by {

// A character's sayings, one of which it says when the player talks to it.
class Talk : public Component {
  public:
    std::vector<std::string> sayings;

    // One saying drawn uniformly; "" when there are none.
    std::string SayRandom() const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
