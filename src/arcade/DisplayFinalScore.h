#pragma once
#include "platform/core/Component.h"

namespace by {

class GameObject;
class Text;

// The game-over canvas's score. A score above the record becomes the record, stored and
// written to disk at once (a crash or a kill later must not lose it), and shows the badge.
class DisplayFinalScore : public Component {
  public:
    Text* tmp = nullptr;
    GameObject* hiScoreObject = nullptr;

    void Awake() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
