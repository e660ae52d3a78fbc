#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

// The back key opens a fixed scene.
class BackOnEscape : public Component {
  public:
    std::string scene;

    void Update() override;
};

}  // namespace by
