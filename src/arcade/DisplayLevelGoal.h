#pragma once
#include "platform/core/Component.h"

namespace by {

class Text;

// The level's target on a canvas: what to score on the ready canvas; on the game-over
// canvas, whether the next level opened (and it is stored then, as the record is).
class DisplayLevelGoal : public Component {
  public:
    bool at_game_over = false;
    Text* tmp = nullptr;

    void Awake() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
