#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

// The start-up scene: reads the level progress, waits, then opens the first real scene.
class ManageInit : public Component {
  public:
    std::string scene_to_load = "game";
    float timer = 3.0f;

    void Start() override;
    void Update() override;

  private:
    bool requested_ = false;
};

}  // namespace by
