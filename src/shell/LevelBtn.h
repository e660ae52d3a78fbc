#pragma once
#include "platform/core/Component.h"

namespace by {

// One level button: numbered by its place among its siblings, with a lock over it (its last
// child) while the level is not yet reached. Its button calls Open.
class LevelBtn : public Component {
  public:
    int lvNumber = 1;

    void Setup();
    void Open();
    bool locked() const;
};

}  // namespace by
