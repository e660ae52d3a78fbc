#pragma once
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

class Transform;

// The menu's level buttons, one per level scene of the build ("level_N"); the container
// already holds the first.
class LevelsManager : public Component {
  public:
    Template levelBtnObj;
    Transform* levelsTransform = nullptr;

    void Start() override;
    static int LevelSceneCount();
};

}  // namespace by
