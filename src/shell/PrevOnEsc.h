#pragma once
#include "platform/core/Component.h"

namespace by {

// The back key returns to the scene left last, through the LoadingScenes beside it.
class PrevOnEsc : public Component {
  public:
    void Update() override;
};

}  // namespace by
