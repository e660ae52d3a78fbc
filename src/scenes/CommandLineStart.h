#pragma once
#include "platform/core/Component.h"

namespace by {

// Starts a world on the first frame when the command line asks for one ("--start empty",
// with "--seed N" for a chosen seed; "saved", "structures" or "builder"), so players and
// tests can go straight into a world; "--import FILE" puts a model in front of the player
// once the chunks around them are made (in an empty world when no start mode is given).
// Sits on the world core's scene object.
class CommandLineStart : public Component {
  public:
    void Update() override;
};

}  // namespace by
